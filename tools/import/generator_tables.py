"""The menu generator's candidate tables, derived from the shipped foods and their servings.

FOR_MEAL_GENERATOR lists the food groups the generator draws from, each serving one main group,
with a weight per meal (0: never offered at that meal). FOODS_FOR_GENERATOR lists the foods of
those groups whose base portion of 2 x TA grams holds about one serving (0.9 to 1.1) of the main
group and little of the others. The rules are in data/README.md.
"""

# (food group, main group, weights at breakfast, lunch, supper, snack). Every main group has at
# least one food group with a weight above 0 at every meal.
GROUPS = [
    ("0100", "Dy", 3, 2, 1, 2),   # dairy and egg products
    ("0500", "Mt", 0, 3, 3, 1),   # poultry
    ("0700", "Mt", 2, 1, 0, 1),   # sausages and luncheon meats
    ("0800", "G", 5, 0, 0, 1),    # breakfast cereals
    ("0900", "Frt", 3, 1, 1, 3),  # fruits and fruit juices
    ("1000", "Mt", 1, 1, 2, 0),   # pork
    ("1100", "V", 1, 2, 3, 2),    # vegetables
    ("1200", "Mt", 1, 1, 0, 3),   # nuts and seeds
    ("1300", "Mt", 0, 2, 3, 0),   # beef
    ("1500", "Mt", 0, 2, 3, 0),   # finfish and shellfish
    ("1600", "Mt", 0, 1, 1, 0),   # legumes
    ("1800", "G", 3, 3, 2, 2),    # baked products
    ("2000", "G", 1, 3, 4, 0),    # cereal grains and pasta
]

MAIN = {
    "G": ["G_Total"],
    "V": ["V_Tot"],
    "Frt": ["F_Total"],
    "Dy": ["D_Total"],
    "Mt": ["M_MPF", "M_Egg", "M_Soy", "M_NUTSD"],
}

SMALLEST_PORTION = 20.0     # grams of a base portion (2 x TA)
LARGEST_PORTION = 500.0
LARGEST_ENERGY = 600.0      # kcal of a base portion
MOST_OF_OTHER_GROUP = 0.5   # servings of any other main group in a base portion


def number(value):
    text = ("%.4f" % value).rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def tables(foods):
    """foods: (number, food group, kcal per 100 g as text, {servings column: value}) per food.

    Returns the rows of FOR_MEAL_GENERATOR and FOODS_FOR_GENERATOR."""
    group_rows = [[code, main, bt, lh, sr, sk, 0, 0, 0, 0] for code, main, bt, lh, sr, sk in GROUPS]
    by_code = {g[0]: g for g in GROUPS}
    food_rows = []
    for food_number, group, kcal, servings in foods:
        if group not in by_code or kcal == "":
            continue
        code, main, bt, lh, sr, sk = by_code[group]
        per100 = sum(servings[c] for c in MAIN[main])
        if per100 <= 0:
            continue
        ta = round(50.0 / per100, 1)
        portion = 2 * ta
        if not SMALLEST_PORTION <= portion <= LARGEST_PORTION:
            continue
        if not 0.9 <= per100 * portion / 100 <= 1.1:
            continue
        if float(kcal) * portion / 100 > LARGEST_ENERGY:
            continue
        others = [sum(servings[c] for c in cols) * portion / 100
                  for name, cols in MAIN.items() if name != main]
        if any(o > MOST_OF_OTHER_GROUP for o in others):
            continue
        flags = [1 if w > 0 else 0 for w in (bt, lh, sr, sk)]
        food_rows.append([food_number, code, number(ta)] + flags + [0, kcal])
    return group_rows, food_rows


GROUP_COLUMNS = ["FdGrp_Cd", "MainType1", "BT", "LH", "SR", "SK", "BTCount", "LHCount", "SRCount",
                 "SKCount"]
FOOD_COLUMNS = ["NDB_No", "FdGrp_Cd", "TA", "BT", "LH", "SR", "SK", "Chosen", "Energ_Kcal"]
