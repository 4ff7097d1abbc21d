-- Diet profiles: one row per person and plan. Diet 331 is the shipped sample diet and may not be
-- deleted; codes up to 331 are reserved for shipped rows, so new diets continue at 332.
-- Only the nine tracked-nutrient slots, Goal_Date and Weight_Loss may be Null: every reader maps
-- those (empty code, 2005-05-05, 1); any other Null would break loading the diet into the shared state.
-- The profile editor relies on the table refusing an empty name and zero weights or height, so a
-- failed save can name the missing field.
-- "Default" is an SQL keyword: every statement must write it in double quotes.
-- Yes/no columns hold 0 or 1.
-- A REAL column keeps text it cannot read as a number, and text compares above every number: the
-- checks ask for the kind of value as well as its range. Days are text a day of the calendar reads as.
CREATE TABLE DIETS (
    Diet_Code INTEGER PRIMARY KEY AUTOINCREMENT,
    Diet_Name TEXT NOT NULL COLLATE NOCASE CHECK (Diet_Name <> ''),
    Measurement_Sys TEXT NOT NULL DEFAULT 'M' CHECK (Measurement_Sys IN ('M', 'P')),
    Gender TEXT NOT NULL DEFAULT 'F' CHECK (Gender IN ('F', 'M')),
    Height REAL NOT NULL CHECK (typeof(Height) IN ('real', 'integer') AND Height > 0),
    Birthdate TEXT NOT NULL CHECK (typeof(Birthdate) = 'text' AND date(Birthdate, '+0 days') IS Birthdate),
    Starting_Weight REAL NOT NULL CHECK (typeof(Starting_Weight) IN ('real', 'integer') AND Starting_Weight > 0),
    Goal_Weight REAL NOT NULL CHECK (typeof(Goal_Weight) IN ('real', 'integer') AND Goal_Weight > 0),
    Starting_Date TEXT NOT NULL CHECK (typeof(Starting_Date) = 'text' AND date(Starting_Date, '+0 days') IS Starting_Date),
    Nutrient1 TEXT,
    Nutrient2 TEXT,
    Nutrient3 TEXT,
    Nutrient4 TEXT,
    Nutrient5 TEXT,
    Nutrient6 TEXT,
    Nutrient7 TEXT,
    Nutrient8 TEXT,
    Nutrient9 TEXT,
    "Default" INTEGER NOT NULL DEFAULT 0 CHECK ("Default" IN (0, 1)),
    Goal_Date TEXT CHECK (Goal_Date IS NULL OR (typeof(Goal_Date) = 'text' AND date(Goal_Date, '+0 days') IS Goal_Date)),
    Weight_Loss REAL CHECK (Weight_Loss IS NULL OR (typeof(Weight_Loss) IN ('real', 'integer') AND Weight_Loss > 0)),
    CFPMethod INTEGER NOT NULL DEFAULT 0 CHECK (typeof(CFPMethod) = 'integer' AND CFPMethod BETWEEN 0 AND 5),
    NoExerciseMsg INTEGER NOT NULL DEFAULT 0 CHECK (NoExerciseMsg IN (0, 1)),
    NoFoodMsg INTEGER NOT NULL DEFAULT 0 CHECK (NoFoodMsg IN (0, 1)),
    ActivityFactor REAL NOT NULL DEFAULT 1.325 CHECK (typeof(ActivityFactor) IN ('real', 'integer') AND ActivityFactor > 0)
);
-- At most one diet is the default one: moving the mark must clear the old row before setting the new.
CREATE UNIQUE INDEX DIETS_OneDefault ON DIETS ("Default") WHERE "Default" = 1;
INSERT INTO sqlite_sequence(name, seq) VALUES('DIETS', 331);
