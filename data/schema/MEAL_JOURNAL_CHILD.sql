-- The food entries of a meal-journal day, addressed only through their day (Diet_Code, TheDate).
-- Nutrient1..9 hold the amounts of the diet's tracked nutrients in slot order, so they are rewritten
-- when the diet's tracked nutrients change. Unit_Seq_No 0 is the implicit 100-gram portion.
-- Deleting a day must delete its entries in the same transaction: nothing else removes them.
CREATE TABLE MEAL_JOURNAL_CHILD (
    Diet_Code INTEGER NOT NULL,
    TheDate TEXT NOT NULL CHECK (date(TheDate, '+0 days') IS TheDate),
    Food_Code INTEGER NOT NULL,
    Meal_Type TEXT NOT NULL CHECK (Meal_Type IN ('B', 'L', 'S', 'K')),
    Unit_Seq_No INTEGER NOT NULL DEFAULT 0,
    Unit_Amount REAL NOT NULL,
    Calories_F INTEGER DEFAULT 0,
    Nutrient1 REAL DEFAULT 0,
    Nutrient2 REAL DEFAULT 0,
    Nutrient3 REAL DEFAULT 0,
    Nutrient4 REAL DEFAULT 0,
    Nutrient5 REAL DEFAULT 0,
    Nutrient6 REAL DEFAULT 0,
    Nutrient7 REAL DEFAULT 0,
    Nutrient8 REAL DEFAULT 0,
    Nutrient9 REAL DEFAULT 0
);
CREATE INDEX MEAL_JOURNAL_CHILD_Day ON MEAL_JOURNAL_CHILD (Diet_Code, TheDate);
-- What the range totals and the day charts read of an entry, so that a range's entries are read
-- from the index alone, not from the wide rows. A file made before it gets it when it is first
-- opened writable (Db::openFile), with this same definition.
CREATE INDEX MEAL_JOURNAL_CHILD_Entries ON MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Unit_Seq_No,
    Unit_Amount, Meal_Type, Calories_F);
