-- The menu generator's last menu, one row per food line; it outlives the program's runs, and every
-- generation empties it first. Grains to Fats are the line's servings, kcal and discretionary fat for
-- TwiceTA x Multiplier grams (Meats leaves legumes out). MType is "BT", "LH", "SR" or "SK"; Done is
-- 0 while the line is a candidate inside a run and 1 once chosen.
CREATE TABLE GENERATETEMP (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    NDB_No INTEGER NOT NULL,
    FdGrp_Cd TEXT,
    Grains REAL DEFAULT 0,
    Veg REAL DEFAULT 0,
    Fruits REAL DEFAULT 0,
    Dairy REAL DEFAULT 0,
    Meats REAL DEFAULT 0,
    Calories REAL DEFAULT 0,
    Fats REAL DEFAULT 0,
    MType TEXT,
    TwiceTA REAL DEFAULT 0,
    Multiplier REAL DEFAULT 1,
    Done INTEGER NOT NULL DEFAULT 0
);
