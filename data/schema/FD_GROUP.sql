-- Food groups. Codes are four decimal digits as text and are compared as numbers where the program
-- protects shipped groups (code 100 or less); "2600" "Other" is where new foods start. Group lists
-- sort by the description, which may not be empty. Fd_Picture holds an image file's raw bytes.
CREATE TABLE FD_GROUP (
    FdGrp_Cd TEXT NOT NULL PRIMARY KEY,
    FdGrp_Desc TEXT NOT NULL COLLATE NOCASE CHECK (FdGrp_Desc <> ''),
    Fd_Picture BLOB
);
