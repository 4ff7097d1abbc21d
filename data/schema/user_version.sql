-- The version of the tables, columns and indexes of this folder, which every file the program makes
-- or brings up to date keeps as its user_version. Raise it with every change to them, and teach
-- start-up the step from the version before (src/shell/SchemaSteps.cpp), so that a file of an earlier
-- version is brought up to this one when it opens. Files made before the number was kept hold 0.
PRAGMA user_version = 1;
