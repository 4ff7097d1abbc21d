#!/usr/bin/env python3
"""Write the shipped foods and exercises under data/rows/ from the public sources.

Run by hand when the sources or the rules change; the build only reads what this writes:

    python3 tools/import/import_sources.py [SOURCE_DIR]

SOURCE_DIR defaults to ../shared/data beside the repository. The output is deterministic: running
the tool twice on the same sources gives the same files byte for byte.
"""

import csv
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of caches
import servings  # noqa: E402  (after the line above on purpose)
import generator_tables  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The program treats food numbers 1..7234 as shipped, so exactly this many foods ship.
SHIPPED_FOODS = 7234
# Groups left out of the shipped foods.
EXCLUDED_GROUPS = {"0300", "3500"}
# The group that new foods start in; it is not an SR group.
OTHER_FOOD_GROUP = ("2600", "Other")

# The program protects exercise numbers up to this and starts new exercises after it, whatever
# number of exercises the selection rules give.
PROTECTED_EXERCISES = 611
OTHER_EXERCISE_GROUP = (23, "Other")

# ABBREV.txt field layout (SR26 abbreviated file).
ABBREV_FIELDS = [
    "NDB_No", "Shrt_Desc", "Water", "Energ_Kcal", "Protein", "Lipid_Tot", "Ash", "Carbohydrt",
    "Fiber_TD", "Sugar_Tot", "Calcium", "Iron", "Magnesium", "Phosphorus", "Potassium", "Sodium",
    "Zinc", "Copper", "Manganese", "Selenium", "Vit_C", "Thiamin", "Riboflavin", "Niacin",
    "Panto_Acid", "Vit_B6", "Folate_Tot", "Folic_Acid", "Food_Folate", "Folate_DFE", "Choline_Tot",
    "Vit_B12", "Vit_A_IU", "Vit_A_RAE", "Retinol", "Alpha_Carot", "Beta_Carot", "Beta_Crypt",
    "Lycopene", "Lut+Zea", "Vit_E", "Vit_D_mcg", "Vit_D_IU", "Vit_K", "FA_Sat", "FA_Mono",
    "FA_Poly", "Cholestrl", "GmWt_1", "GmWt_Desc1", "GmWt_2", "GmWt_Desc2", "Refuse_Pct",
]
# The fields counted when ranking foods by how complete their nutrient data is: Water..Cholestrl.
COUNTED_FIELDS = ABBREV_FIELDS[ABBREV_FIELDS.index("Water"):ABBREV_FIELDS.index("Cholestrl") + 1]

# The 42 nutrient columns in the program's order, each with where its value comes from:
# an SR26 ABBREV field, an sr24-extra column (prefixed "extra:"), or None (no source: empty).
NUTRIENT_SOURCES = [
    ("Alcohol", "extra:Alcohol_g"), ("Alpha_Carot", "Alpha_Carot"), ("Beta_Carot", "Beta_Carot"),
    ("Caffeine", "extra:Caffeine_mg"), ("Calcium", "Calcium"), ("Carbohydrt", "Carbohydrt"),
    ("Cholestrl", "Cholestrl"), ("Copper", "Copper"), ("Cryptoxanthin", "Beta_Crypt"),
    ("Energ_Kcal", "Energ_Kcal"), ("FA_Mono", "FA_Mono"), ("FA_Poly", "FA_Poly"),
    ("FA_Sat", "FA_Sat"), ("Fiber_TD", "Fiber_TD"), ("Folate_DFE", "Folate_DFE"),
    ("Folate_Tot", "Folate_Tot"), ("Folic_acid", "Folic_Acid"), ("Food_Folate", "Food_Folate"),
    ("Iron", "Iron"), ("LutZea", "Lut+Zea"), ("Lycopene", "Lycopene"),
    ("Magnesium", "Magnesium"), ("Niacin", "Niacin"), ("Phosphorus", "Phosphorus"),
    ("Potassium", "Potassium"), ("Protein", "Protein"), ("Retinol", "Retinol"),
    ("Riboflavin", "Riboflavin"), ("Selenium", "Selenium"), ("Sodium", "Sodium"),
    ("Sugar_Tot", "Sugar_Tot"), ("Theobromine", None), ("Thiamin", "Thiamin"),
    ("Tocopherol_alpha", "Vit_E"), ("Total_Fat", "Lipid_Tot"), ("Vit_A_RAE", "Vit_A_RAE"),
    ("Vit_B12", "Vit_B12"), ("Vit_B6", "Vit_B6"), ("Vit_C", "Vit_C"), ("Vit_K", "Vit_K"),
    ("Water", "Water"), ("Zinc", "Zinc"),
]

# Compendium categories that do not ship, and the plain names of those that do.
EXCLUDED_CATEGORIES = {
    "inactivity", "occupation", "religious_activities", "volunteer_activities", "sexual_activity",
}
MIN_METS = 2.0
CATEGORY_NAMES = {
    "bicycling": "Bicycling",
    "conditioning_exercise": "Conditioning exercise",
    "dancing": "Dancing",
    "fishing_hunting": "Fishing and hunting",
    "home_activity": "Home activities",
    "home_repair": "Home repair",
    "lawn_garden": "Lawn and garden",
    "miscellaneous": "Miscellaneous",
    "music_playing": "Music playing",
    "running": "Running",
    "self_care": "Self care",
    "sports": "Sports",
    "transportation": "Transportation",
    "walking": "Walking",
    "water_activities": "Water activities",
    "winter_activities": "Winter activities",
}

# Compendium descriptions that name a commercial product, reworded generically. Keyed by
# Compendium code; each entry gives the (old, new) text replacements made in that description,
# and the tool stops if an old text is no longer found, so a changed source cannot slip through.
GENERIC_WORDING = {
    "02001": [(" (e.g., Wii Fit),", ",")],
    "02003": [(" (e.g., Wii Fit),", ",")],
    "02005": [("(e.g., Exergaming, Dance Dance Revolution)", "(e.g., exergaming, dance games)")],
    "02019": [("RPM/Spin bike class", "indoor cycling class")],
    "02045": [("Curves TM exercise routines in women", "circuit exercise routines at a women's fitness club")],
    "02050": [("free weight, nautilus or universal-type", "free weight or weight machines")],
    "02090": [("slimnastics, jazzercise", "dance-based fitness class")],
    "02112": [("Fitball exercise", "stability ball exercise")],
    "02117": [("stationary bicycle - Airdyne (arms only)", "stationary air-resistance bicycle (arms only)")],
    "06122": [("sheet rock", "drywall")],
    "15240": [("frisbee playing", "flying disc playing")],
    "15250": [("frisbee, ultimate", "flying disc, ultimate")],
    "15310": [("hacky sack", "footbag")],
    "15430": [("tae kwan do, tai-bo, ", "tae kwan do, ")],
    "15591": [("rollerblading, in-line skating", "in-line skating")],
    "15592": [("rollerblading, in-line skating", "in-line skating")],
    "15593": [("rollerblading, in-line skating", "in-line skating")],
    "15594": [("rollerblading, in-line skating", "in-line skating")],
    "15660": [("table tennis, ping pong", "table tennis")],
    "18140": [("Sunfish/Laser/Hobby Cat, Keel boats", "small sailboats or catamarans, keel boats")],
    "18160": [("jet skiing, driving", "personal watercraft, driving")],
}


# ---------------------------------------------------------------------------------------------
# Reading the sources

def repaired(text):
    """Text encoded in UTF-8 twice (its bytes once read as Latin-1 or Windows-1252, so that
    "neighbor's" turned into "neighbor\u00e2\u0080\u0099s"), back to what was meant. Text that is
    not of that shape comes back unchanged: plain ASCII, and genuine accented letters, whose bytes
    are no UTF-8."""
    if text.isascii():
        return text
    for codec in ("latin-1", "cp1252"):
        try:
            return text.encode(codec).decode("utf-8")
        except (UnicodeEncodeError, UnicodeDecodeError):
            continue
    return text


def read_sr(path):
    """Rows of an SR file: '^'-separated, text fields between '~', Latin-1, CRLF."""
    rows = []
    with open(path, encoding="latin-1", newline="") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line:
                continue
            fields = []
            for field in line.split("^"):
                if len(field) >= 2 and field[0] == "~" and field[-1] == "~":
                    field = field[1:-1]
                fields.append(field)
            rows.append(fields)
    return rows


def read_sources(src):
    sr = os.path.join(src, "usda-sr26")
    abbrev = {}
    for row in read_sr(os.path.join(sr, "ABBREV.txt")):
        if len(row) != len(ABBREV_FIELDS):
            sys.exit("ABBREV.txt: unexpected field count for %s" % row[0])
        abbrev[row[0]] = dict(zip(ABBREV_FIELDS, row))
    food_des = {}
    for row in read_sr(os.path.join(sr, "FOOD_DES.txt")):
        food_des[row[0]] = {"FdGrp_Cd": row[1], "Long_Desc": row[2], "Shrt_Desc": row[3]}
    weights = {}
    for row in read_sr(os.path.join(sr, "WEIGHT.txt")):
        ndb, seq, amount, msre, gm_wgt, _points, std_dev = row
        weights.setdefault(ndb, []).append(
            {"Seq": int(seq), "Amount": amount, "Msre_Desc": msre, "Gm_Wgt": gm_wgt, "Std_Dev": std_dev})
    for rows in weights.values():
        rows.sort(key=lambda r: r["Seq"])
    groups = [(row[0], row[1]) for row in read_sr(os.path.join(sr, "FD_GROUP.txt"))]

    extra = {}
    with open(os.path.join(src, "usda-sr24-extra", "alcohol_caffeine.csv"), encoding="latin-1",
              newline="") as f:
        for row in csv.DictReader(f):
            extra[row["NDB_No"]] = {"Alcohol_g": row["Alcohol_g"].strip(),
                                    "Caffeine_mg": row["Caffeine_mg"].strip()}

    with open(os.path.join(src, "compendium-2011", "activities.csv"), encoding="utf-8",
              newline="") as f:
        activities = [{k: repaired(v) for k, v in row.items()} for row in csv.DictReader(f)]

    missing = sorted(set(abbrev) - set(food_des))
    if missing:
        sys.exit("FOOD_DES.txt lacks foods of ABBREV.txt: %s" % ", ".join(missing[:5]))
    return abbrev, food_des, weights, groups, extra, activities


# ---------------------------------------------------------------------------------------------
# Writing rows

def escape(value):
    return (value.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def write_tsv(path, columns, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(columns) + "\n")
        for row in rows:
            f.write("\t".join(escape(str(v)) for v in row) + "\n")


def number_text(text):
    """A number written as the source has it; an empty field stays empty (NULL)."""
    text = text.strip()
    if text == "":
        return ""
    if not re.fullmatch(r"-?(\d+\.?\d*|\.\d+)", text):
        sys.exit("not a number in the sources: %r" % text)
    return text


# ---------------------------------------------------------------------------------------------
# Foods

def select_foods(abbrev, food_des):
    """The shipped foods, as USDA numbers in shipping order (their new numbers are 1, 2, ...)."""
    candidates = [ndb for ndb in abbrev if food_des[ndb]["FdGrp_Cd"] not in EXCLUDED_GROUPS]

    def filled(ndb):
        return sum(1 for name in COUNTED_FIELDS if abbrev[ndb][name].strip() != "")

    ranked = sorted(candidates, key=lambda ndb: (-filled(ndb), int(ndb)))
    if len(ranked) < SHIPPED_FOODS:
        sys.exit("only %d candidate foods" % len(ranked))
    return sorted(ranked[:SHIPPED_FOODS], key=int)


def nutrient_value(source, sr_row, extra_row):
    if source is None:
        return ""
    if source.startswith("extra:"):
        return number_text(extra_row.get(source[6:], "")) if extra_row else ""
    return number_text(sr_row[source])


def write_foods(out, abbrev, food_des, weights, groups, extra):
    shipped = select_foods(abbrev, food_des)
    number = {ndb: i for i, ndb in enumerate(shipped, 1)}

    abbrev_rows, weight_rows, usda_rows, foods = [], [], [], []
    for ndb in shipped:
        sr_row, des = abbrev[ndb], food_des[ndb]
        portions = weights.get(ndb, [])
        nutrients = [nutrient_value(src, sr_row, extra.get(ndb)) for _, src in NUTRIENT_SOURCES]
        abbrev_rows.append([number[ndb], sr_row["Shrt_Desc"], des["FdGrp_Cd"]] + nutrients
                           + [len(portions), 0])
        usda_rows.append([number[ndb], ndb])
        # SR numbers a few foods' portions with gaps; shipped portions are numbered 1..Portions so
        # that a food's shipped portions are exactly its first Portions rows.
        for seq, p in enumerate(portions, 1):
            weight_rows.append([number[ndb], seq, number_text(p["Amount"]), p["Msre_Desc"],
                                number_text(p["Gm_Wgt"]), number_text(p["Std_Dev"])])
        foods.append(servings.Food(
            number=number[ndb], usda=ndb, group=des["FdGrp_Cd"], long_desc=des["Long_Desc"],
            nutrients=dict(zip([c for c, _ in NUTRIENT_SOURCES], nutrients)),
            portions=[(p["Amount"], p["Msre_Desc"], p["Gm_Wgt"]) for p in portions]))

    write_tsv(os.path.join(out, "rows", "ABBREV.tsv"),
              ["NDB_No", "Shrt_Desc", "FdGrp_Cd"] + [c for c, _ in NUTRIENT_SOURCES]
              + ["Portions", "ChooseNum"], abbrev_rows)
    write_tsv(os.path.join(out, "rows", "WEIGHT.tsv"),
              ["NDB_No", "Seq", "Amount", "Msre_Desc", "Gm_Wgt", "Std_Dev"], weight_rows)
    write_tsv(os.path.join(out, "usda_numbers.tsv"), ["NDB_No", "USDA_NDB_No"], usda_rows)

    used = {food_des[ndb]["FdGrp_Cd"] for ndb in shipped}
    group_rows = [[code, desc] for code, desc in groups if code in used]
    if any(code == OTHER_FOOD_GROUP[0] for code, _ in group_rows):
        sys.exit("SR now has a group %s; choose another code for \"Other\"" % OTHER_FOOD_GROUP[0])
    group_rows.append(list(OTHER_FOOD_GROUP))
    group_rows.sort(key=lambda r: int(r[0]))
    write_tsv(os.path.join(out, "rows", "FD_GROUP.tsv"), ["FdGrp_Cd", "FdGrp_Desc"], group_rows)

    context = servings.Context(foods_by_usda(abbrev, food_des))
    pyramid_rows = [[food.number] + servings.row_text(servings.servings(food, context))
                    for food in foods]
    write_tsv(os.path.join(out, "rows", "PYRAMID_DATA.tsv"), ["NDB_No"] + servings.COLUMNS,
              pyramid_rows)

    written = [(row[0], food.group, food.nutrients["Energ_Kcal"],
                {c: float(t) for c, t in zip(servings.COLUMNS, row[1:])})
               for row, food in zip(pyramid_rows, foods)]
    group_table, food_table = generator_tables.tables(written)
    write_tsv(os.path.join(out, "rows", "FOR_MEAL_GENERATOR.tsv"), generator_tables.GROUP_COLUMNS,
              group_table)
    write_tsv(os.path.join(out, "rows", "FOODS_FOR_GENERATOR.tsv"), generator_tables.FOOD_COLUMNS,
              food_table)
    return len(abbrev_rows), len(weight_rows), len(group_rows)


def foods_by_usda(abbrev, food_des):
    """Every SR food (shipped or not) in the shape the servings rules read, for look-ups of a
    food's raw form."""
    out = []
    for ndb in sorted(abbrev, key=int):
        sr_row = abbrev[ndb]
        out.append(servings.Food(
            number=None, usda=ndb, group=food_des[ndb]["FdGrp_Cd"],
            long_desc=food_des[ndb]["Long_Desc"],
            nutrients={"Water": sr_row["Water"], "Sugar_Tot": sr_row["Sugar_Tot"],
                       "Total_Fat": sr_row["Lipid_Tot"]},
            portions=[]))
    return out


# ---------------------------------------------------------------------------------------------
# Exercises

def generic_description(code, text):
    for old, new in GENERIC_WORDING.get(code, []):
        if old not in text:
            sys.exit("compendium %s: expected text %r not found" % (code, old))
        text = text.replace(old, new)
    return text


def write_exercises(out, activities):
    kept = [a for a in activities
            if a["Category"] not in EXCLUDED_CATEGORIES and float(a["METs"]) >= MIN_METS]
    kept.sort(key=lambda a: a["Code"])
    unknown = sorted({a["Category"] for a in kept} - set(CATEGORY_NAMES))
    if unknown:
        sys.exit("no plain name for compendium categories: %s" % ", ".join(unknown))
    unused = sorted(set(GENERIC_WORDING) - {a["Code"] for a in kept})
    if unused:
        sys.exit("rewording for activities that do not ship: %s" % ", ".join(unused))

    group_codes = {}
    for a in kept:
        group_codes.setdefault(a["Category"], len(group_codes) + 1)
    if len(group_codes) >= OTHER_EXERCISE_GROUP[0]:
        sys.exit("too many exercise groups for the protected range")

    rows = []
    for number, a in enumerate(kept, 1):
        desc = " ".join(generic_description(a["Code"], a["Description"]).split())
        desc = desc[:1].upper() + desc[1:]
        rows.append([number, desc, group_codes[a["Category"]], number_text(a["METs"]), 0])
    if len(rows) > PROTECTED_EXERCISES:
        sys.exit("%d exercises exceed the protected range" % len(rows))
    write_tsv(os.path.join(out, "rows", "EX_DICTIONARY.tsv"),
              ["Exercise_Cd", "Ex_Desc", "Ex_GrpCd", "METS", "ChooseNum"], rows)

    group_rows = [[code, CATEGORY_NAMES[cat]] for cat, code in group_codes.items()]
    group_rows.append(list(OTHER_EXERCISE_GROUP))
    write_tsv(os.path.join(out, "rows", "EX_GROUP.tsv"),
              ["Exercise_GrpCd", "Exercise_GroupDesc"], group_rows)
    return len(rows), len(group_rows)


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print(__doc__.strip())
        return 2
    src = argv[1] if len(argv) == 2 else os.path.join(REPO, "..", "shared", "data")
    if not os.path.isdir(src):
        sys.exit("no source folder %s" % src)
    out = os.path.join(REPO, "data")
    abbrev, food_des, weights, groups, extra, activities = read_sources(src)
    foods, portions, food_groups = write_foods(out, abbrev, food_des, weights, groups, extra)
    exercises, exercise_groups = write_exercises(out, activities)
    print("foods %d, portions %d, food groups %d, exercises %d, exercise groups %d"
          % (foods, portions, food_groups, exercises, exercise_groups))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
