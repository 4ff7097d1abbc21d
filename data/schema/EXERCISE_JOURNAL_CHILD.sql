-- The exercise entries of a journal day, addressed through their day (Diet_Code, TheDate); the same
-- exercise may appear twice in a day. Unit_Amount is minutes. Deleting a day must delete its entries
-- in the same transaction: nothing else removes them.
CREATE TABLE EXERCISE_JOURNAL_CHILD (
    Diet_Code INTEGER NOT NULL,
    TheDate TEXT NOT NULL CHECK (date(TheDate, '+0 days') IS TheDate),
    Exercise_Code INTEGER NOT NULL,
    Unit_Amount REAL NOT NULL,
    Calories_F INTEGER DEFAULT 0
);
CREATE INDEX EXERCISE_JOURNAL_CHILD_Day ON EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate);
