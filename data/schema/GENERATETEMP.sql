-- The generated menu: one row per line (a food in a meal with an amount), kept between runs and uses
-- of the program until the next run empties it. Grams of a line are TwiceTA x Multiplier; the seven
-- amount columns are the line's own for those grams. Done is 0 for a candidate inside a run.
CREATE TABLE GENERATETEMP (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    NDB_No INTEGER NOT NULL,
    FdGrp_Cd TEXT,
    Grains REAL NOT NULL DEFAULT 0,
    Veg REAL NOT NULL DEFAULT 0,
    Fruits REAL NOT NULL DEFAULT 0,
    Dairy REAL NOT NULL DEFAULT 0,
    Meats REAL NOT NULL DEFAULT 0,
    Calories REAL NOT NULL DEFAULT 0,
    Fats REAL NOT NULL DEFAULT 0,
    MType TEXT NOT NULL CHECK (MType IN ('BT', 'LH', 'SR', 'SK')),
    TwiceTA REAL NOT NULL DEFAULT 0,
    Multiplier REAL NOT NULL DEFAULT 0,
    Done INTEGER NOT NULL DEFAULT 0
);
