-- The personal diary: one entry per diet and calendar day. Subjective_Eval runs from 1 (Excellent)
-- to 10 (Awful), Hunger_Scale from 1 (Satisfied) to 3 (Famished); the two answers are limited to 255
-- characters like their boxes, the diary text is not.
CREATE TABLE DIARY (
    Diet_Code INTEGER NOT NULL,
    TheDate TEXT NOT NULL CHECK (date(TheDate, '+0 days') IS TheDate),
    Subjective_Eval INTEGER NOT NULL DEFAULT 1 CHECK (Subjective_Eval BETWEEN 1 AND 10),
    Hunger_Scale INTEGER NOT NULL DEFAULT 1 CHECK (Hunger_Scale BETWEEN 1 AND 3),
    Diary_Entry TEXT,
    Answer_What TEXT CHECK (length(Answer_What) <= 255),
    Answer_How TEXT CHECK (length(Answer_How) <= 255),
    UNIQUE (Diet_Code, TheDate)
);
