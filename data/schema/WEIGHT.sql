-- Household portions of the foods: Amount measures of Msre_Desc weigh Gm_Wgt grams. A portion is
-- addressed by (NDB_No, Seq) from the journals, recipes and set meals, so the pair is unique. A
-- food's shipped portions are its first ABBREV.Portions rows in Seq order, numbered from 1; portion 0
-- (100 grams) is implicit and never stored. Std_Dev is 0 for portions the user adds.
CREATE TABLE WEIGHT (
    NDB_No INTEGER NOT NULL,
    Seq INTEGER NOT NULL,
    Amount REAL,
    Msre_Desc TEXT,
    Gm_Wgt REAL,
    Std_Dev REAL,
    PRIMARY KEY (NDB_No, Seq)
);
