-- Exercise lines of a set workout; TimeAm is minutes. Deleting a workout must delete its lines in the
-- same transaction.
CREATE TABLE SET_EX_CHILD (
    ID INTEGER NOT NULL,
    EntryCode INTEGER PRIMARY KEY AUTOINCREMENT,
    ExCode INTEGER NOT NULL,
    TimeAm REAL NOT NULL
);
CREATE INDEX SET_EX_CHILD_Workout ON SET_EX_CHILD (ID);
