-- Food lines of a set meal. EntryCode numbers are never reused, so a line loaded into the editing
-- buffer cannot collide with one added there. Portion 0 is the implicit 100-gram portion.
-- Deleting a set meal must delete its lines in the same transaction.
CREATE TABLE SET_MEALS_CHILD (
    ID INTEGER NOT NULL,
    EntryCode INTEGER PRIMARY KEY AUTOINCREMENT,
    NDB_No INTEGER NOT NULL,
    Portion INTEGER NOT NULL DEFAULT 0,
    Amount REAL NOT NULL,
    MealType TEXT NOT NULL CHECK (MealType IN ('B', 'L', 'S', 'K'))
);
CREATE INDEX SET_MEALS_CHILD_Meal ON SET_MEALS_CHILD (ID);
