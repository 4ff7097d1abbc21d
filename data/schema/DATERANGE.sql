-- One row per calendar day of the range a chart shows, so that days without entries still get a
-- point. Chart windows drop, re-create and fill it at run time with this same definition; it ships empty.
CREATE TABLE DATERANGE (
    TheDates TEXT NOT NULL CHECK (date(TheDates, '+0 days') IS TheDates)
);
