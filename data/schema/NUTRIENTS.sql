-- The 42 nutrients: Nut_Name is the name of the matching nutrient column of ABBREV. Windows pair
-- rows with their controls by position in Nut_Name order, so the shipped rows are never added to or
-- removed; the program writes only User_Name.
-- Amount columns, per day in Units: > 0 an amount whose kind FurtherNotes gives ("R" recommended
-- dietary allowance, "M" adequate or moderate intake, "L" upper limit); -1 a partial source of another
-- nutrient; -2 a non-essential nutrient; 0 no recommendation. Null and text are refused: readers cannot
-- use them.
-- FurtherNotes "N" marks rows that hold no amount of their own.
-- User_Name is unique because the advanced food filter finds a nutrient's row by its display name.
CREATE TABLE NUTRIENTS (
    Nut_Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    User_Name TEXT NOT NULL UNIQUE COLLATE NOCASE CHECK (trim(User_Name) <> ''),
    Units TEXT NOT NULL CHECK (Units IN ('kcal', 'g', 'mg', 'mcg', 'mcg_DFE', 'mcg_RAE')),
    Nutrient_Desc TEXT,
    RDAM1418 REAL NOT NULL CHECK (typeof(RDAM1418) IN ('real', 'integer')),
    RDAM1930 REAL NOT NULL CHECK (typeof(RDAM1930) IN ('real', 'integer')),
    RDAM3150 REAL NOT NULL CHECK (typeof(RDAM3150) IN ('real', 'integer')),
    RDAM5170 REAL NOT NULL CHECK (typeof(RDAM5170) IN ('real', 'integer')),
    RDAM71 REAL NOT NULL CHECK (typeof(RDAM71) IN ('real', 'integer')),
    RDAF1418 REAL NOT NULL CHECK (typeof(RDAF1418) IN ('real', 'integer')),
    RDAF1930 REAL NOT NULL CHECK (typeof(RDAF1930) IN ('real', 'integer')),
    RDAF3150 REAL NOT NULL CHECK (typeof(RDAF3150) IN ('real', 'integer')),
    RDAF5170 REAL NOT NULL CHECK (typeof(RDAF5170) IN ('real', 'integer')),
    RDAF71 REAL NOT NULL CHECK (typeof(RDAF71) IN ('real', 'integer')),
    FurtherNotes TEXT NOT NULL CHECK (FurtherNotes IN ('M', 'R', 'L', 'N'))
);
