#pragma once
// The controls and charts a window holds as members, declared once for the windows' headers: a
// header includes this instead of listing them, and its source includes the ones it uses.

// the platform's
class BarCanvas;
class DateEdit;
class DrawnPicture;
class FieldCheck;
class NavigatorBar;
class PictureSlot;
class PictureView;
class RecordCursor;
class RecordTableModel;
class StoredTextBox;
class ValidatedField;

// Qt's widgets
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

// Qt's charts
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
class QPieSeries;
class QValueAxis;
