-- One meal-journal page per diet and calendar day. The unique key is what refuses a second page for
-- a taken date when a day is saved or moved.
CREATE TABLE MEAL_JOURNAL_PARENT (
    Diet_Code INTEGER NOT NULL,
    TheDate TEXT NOT NULL CHECK (date(TheDate, '+0 days') IS TheDate),
    UNIQUE (Diet_Code, TheDate)
);
