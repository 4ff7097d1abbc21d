-- One exercise-journal page per diet and calendar day; the unique key refuses a second page for a
-- taken date.
CREATE TABLE EXERCISE_JOURNAL_PARENT (
    Diet_Code INTEGER NOT NULL,
    TheDate TEXT NOT NULL CHECK (date(TheDate, '+0 days') IS TheDate),
    UNIQUE (Diet_Code, TheDate)
);
