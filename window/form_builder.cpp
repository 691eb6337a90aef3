#include "window/form_builder.h"

#include "calc/tariff_params.h"
#include "window/form_layout.h"
#include "window/numeric_edit.h"
#include "window/result_grid.h"

#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace tariff {

namespace {

// Rounds half away from zero, as the designed layout was scaled.
int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

struct Scale {
    int numerator = 1;
    int denominator = 1;

    int operator()(int value) const { return mulDiv(value, numerator, denominator); }

    // Edges are scaled, not sizes, so neighbouring controls stay flush.
    QRect operator()(const QRect& r) const {
        const int left = (*this)(r.left());
        const int top = (*this)(r.top());
        const int right = (*this)(r.left() + r.width());
        const int bottom = (*this)(r.top() + r.height());
        return {left, top, right - left, bottom - top};
    }
};

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The font's cell height in whole pixels (ascent plus descent), the figure
// the layout was designed against.
int textHeight(const QFont& font) {
    return QFontMetrics(font).height();
}

QFont controlFont(const QFont& windowFont, bool bold) {
    QFont font = windowFont;
    // Set explicitly, so a regular control inside a bold group stays regular.
    font.setBold(bold);
    return font;
}

class Builder {
public:
    Builder(QWidget* client, const ResultTable& table, const QFont& windowFont)
        : m_table(table),
          m_windowFont(windowFont), m_scale{textHeight(windowFont), formDef().designTextHeight} {
        m_widgets[""] = client;
    }

    FormControls build() {
        for (const ControlDef& def : formControls())
            add(def);
        appendTabStops("");
        const QSize extent = formDef().extent;
        m_controls.extent = QSize(m_scale(extent.width()), m_scale(extent.height()));
        return m_controls;
    }

private:
    void add(const ControlDef& def) {
        QWidget* parent = m_widgets.at(def.parent);
        QWidget* widget = create(def, parent);
        widget->setObjectName(text(def.name));
        if (def.font != ControlFont::Window)
            widget->setFont(controlFont(m_windowFont, def.font == ControlFont::Bold));
        widget->setGeometry(m_scale(def.rect));
        if (def.kind == ControlKind::Label)
            widget->resize(widget->sizeHint()); // labels size to their caption
        m_widgets[def.name] = widget;
    }

    QWidget* create(const ControlDef& def, QWidget* parent) {
        switch (def.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setText(text(def.caption));
            return label;
        }
        case ControlKind::NumericField:
            return createField(def, parent);
        case ControlKind::GroupBox:
            return new QGroupBox(text(def.caption), parent);
        case ControlKind::Grid:
            m_controls.grid = new ResultGrid(m_table, parent);
            return m_controls.grid;
        case ControlKind::Button:
            return createButton(def, parent);
        }
        throw std::logic_error("unknown control kind");
    }

    QWidget* createField(const ControlDef& def, QWidget* parent) {
        const ParamField* field = findParamField(def.name);
        if (field == nullptr)
            throw std::logic_error("no tariff parameter named " + std::string(def.name));
        auto* edit = new NumericEdit(field->decimals, field->displayFormat, parent);
        m_controls.fields[static_cast<std::size_t>(field - paramFields().data())] = edit;
        return edit;
    }

    QWidget* createButton(const ControlDef& def, QWidget* parent) {
        auto* button = new QPushButton(text(def.caption), parent);
        // Neither button is the default: Enter in a field presses nothing.
        button->setAutoDefault(false);
        button->setDefault(false);
        (def.name == "Button1" ? m_controls.button1 : m_controls.button2) = button;
        return button;
    }

    // The tab order counts within each parent; a group box is no stop of its
    // own but lends its place to its children.
    void appendTabStops(std::string_view parent) {
        std::vector<const ControlDef*> children;
        for (const ControlDef& def : formControls())
            if (def.parent == parent && def.tabOrder >= 0)
                children.push_back(&def);
        std::sort(children.begin(), children.end(), [](const ControlDef* a, const ControlDef* b) {
            return a->tabOrder < b->tabOrder;
        });
        for (const ControlDef* def : children) {
            if (def->kind == ControlKind::GroupBox)
                appendTabStops(def->name);
            else
                m_controls.tabChain.push_back(m_widgets.at(def->name));
        }
    }

    const ResultTable& m_table;
    QFont m_windowFont;
    Scale m_scale;
    std::map<std::string_view, QWidget*> m_widgets;
    FormControls m_controls;
};

} // namespace

FormControls buildForm(QWidget* client, const ResultTable& table, const QFont& windowFont) {
    return Builder(client, table, windowFont).build();
}

} // namespace tariff
