-- The body journal: one row per diet and calendar day, in the diet's own units (kg and cm for a
-- metric diet, lb and in otherwise; the profile editor converts the rows when the diet switches).
-- Weight 0 means not measured: the current weight is the latest non-zero one. BMI and BodyFat are
-- computed when the row is saved. BodyPicture holds the raw bytes of an image file. A weight is a number
-- (or Null): every start reads the latest one.
CREATE TABLE BODY_MEASUREMENTS (
    Diet_Code INTEGER NOT NULL,
    TheDate TEXT NOT NULL CHECK (typeof(TheDate) = 'text' AND date(TheDate, '+0 days') IS TheDate),
    Weight REAL DEFAULT 0 CHECK (Weight IS NULL OR typeof(Weight) IN ('real', 'integer')),
    Waist REAL DEFAULT 0,
    Calf REAL DEFAULT 0,
    Hips REAL DEFAULT 0,
    Forearms REAL DEFAULT 0,
    Chest REAL DEFAULT 0,
    Biceps REAL DEFAULT 0,
    Thighs REAL DEFAULT 0,
    Abdomen REAL DEFAULT 0,
    Neck REAL DEFAULT 0,
    BMI REAL DEFAULT 0,
    BodyFat REAL DEFAULT 0,
    BodyPicture BLOB,
    UNIQUE (Diet_Code, TheDate)
);
