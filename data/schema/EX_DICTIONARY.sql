-- Exercises with their MET value (kcal per kg of body weight per hour). Codes up to 611 are
-- protected as shipped, so new exercises continue at 612 whatever number of exercises ships.
-- The dictionary window relies on the table refusing an empty name, which it then reports as a
-- required field. Ex_GrpCd is an EX_GROUP code; ChooseNum counts picks (Null reads as 0).
CREATE TABLE EX_DICTIONARY (
    Exercise_Cd INTEGER PRIMARY KEY AUTOINCREMENT,
    Ex_Desc TEXT NOT NULL COLLATE NOCASE CHECK (Ex_Desc <> ''),
    Ex_GrpCd INTEGER,
    METS REAL,
    ChooseNum INTEGER
);
CREATE INDEX EX_DICTIONARY_Ex_Desc ON EX_DICTIONARY (Ex_Desc);
CREATE INDEX EX_DICTIONARY_Ex_GrpCd ON EX_DICTIONARY (Ex_GrpCd);
INSERT INTO sqlite_sequence(name, seq) VALUES('EX_DICTIONARY', 611);
