-- Exercise groups. Codes up to 23 are the shipped groups; the groups window numbers a new group one
-- above the highest code, so the code is a plain unique number, not a sequence. Group 23 "Other" is
-- where new exercises start. Ex_Picture holds an image file's raw bytes.
CREATE TABLE EX_GROUP (
    Exercise_GrpCd INTEGER PRIMARY KEY,
    Exercise_GroupDesc TEXT COLLATE NOCASE,
    Ex_Picture BLOB
);
