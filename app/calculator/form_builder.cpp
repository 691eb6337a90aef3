/*
 * Turns the layout tables into live Qt widgets below one client widget. The rows that stand on the
 * client itself come first, then the controls in table order, each group box followed at once by
 * its rows. Every widget is registered by name, so that later ones find their parent and the tab
 * chain, built last, finds its stops. All rectangles pass through one scale, the window font's
 * height over the designed height.
 */
#include "app/calculator/form_builder.h"

#include "app/calculator/form_layout.h"
#include "core/tariff/tariff_terms.h"
#include "gui/numeric_edit.h"
#include "gui/qt_text.h"
#include "gui/result_grid.h"
#include "gui/tariff_application.h"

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
    // The product is formed in 64 bits, so it cannot overflow. The denominator must be positive.
    // For 25 * 15 / 13 the half is 6 and (375 + 6) / 13 gives 29; -25 gives -29, because the half
    // is subtracted below zero.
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
        // At 15/13 a control at left 10, width 127 has its edges at 10 and 137, which become 12
        // and 158, so the width is 146. Scaling the width alone would give 147 and push the right
        // edge to 159. The edge is left + width because QRect::right() is one less.
        const int left = (*this)(r.left());
        const int top = (*this)(r.top());
        const int right = (*this)(r.left() + r.width());
        const int bottom = (*this)(r.top() + r.height());
        return {left, top, right - left, bottom - top};
    }
};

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
        // The layout tables write the client area as an empty parent name, so this entry makes it
        // an ordinary lookup.
        m_widgets[""] = client;
    }

    FormControls build() {
        addRows("");
        for (const ControlDef& def : formControls()) {
            add(def);
            if (def.kind == ControlKind::GroupBox)
                addRows(def.name);
        }
        // addRows() passes silently over a parameter whose group names a parent that is neither
        // the client nor a group box of the table; the count catches that.
        if (m_controls.fields.size() != inputTerms().size())
            throw std::logic_error("a tariff parameter has no place on the form");
        // Runs after all widgets exist, since it looks each stop up by name.
        appendTabStops("");
        const QSize extent = formDef().extent;
        m_controls.extent = QSize(m_scale(extent.width()), m_scale(extent.height()));
        return m_controls;
    }

private:
    void add(const ControlDef& def) {
        // at() throws std::out_of_range for a parent not yet created, so a parent has to precede
        // its children in formControls().
        QWidget* parent = m_widgets.at(def.parent);
        place(create(def, parent), def.name, def.rect, def.font);
    }

    void place(QWidget* widget, std::string_view name, const QRect& rect, ControlFont font) {
        widget->setObjectName(qtText(name));
        // A Window control gets no font of its own and so takes its parent's, which is bold inside
        // a bold group box.
        if (font != ControlFont::Window)
            widget->setFont(controlFont(m_windowFont, font == ControlFont::Bold));
        widget->setGeometry(m_scale(rect));
        // The key is a view, not a copy: the name's characters must outlive the builder.
        m_widgets[name] = widget;
    }

    // The rows of the parameters whose group stands in parent, in the order
    // of inputTerms().
    void addRows(std::string_view parent) {
        for (const TariffTerm& param : inputTerms())
            if (formParamGroup(param.group).parent == parent)
                addRow(param);
    }

    void addRow(const TariffTerm& param) {
        const ParamRowDef& row = formParamRow(param.name);
        const ParamGroupDef& group = formParamGroup(param.group);
        QWidget* parent = m_widgets.at(group.parent);
        addLabel(row.captionName, param.caption, row.captionRect, group.captionFont, parent);
        auto* edit = new NumericEdit(param.decimals, param.displayFormat(),
                                     &TariffApplication::reportError, parent);
        place(edit, param.name, row.fieldRect, group.fieldFont);
        // Keeps the address of the term, so the terms behind inputTerms() must outlive the
        // returned controls.
        m_controls.fields.push_back({&param, edit});
        addLabel(row.unitName, param.unit, row.unitRect, group.unitFont, parent);
    }

    void addLabel(std::string_view name, std::string_view caption, const QRect& rect,
                  ControlFont font, QWidget* parent) {
        auto* label = new QLabel(parent);
        // Keeps Qt from guessing that a caption is rich text and reading markup in it.
        label->setTextFormat(Qt::PlainText);
        label->setText(qtText(caption));
        place(label, name, rect, font);
        // Comes after place(), because the hint depends on the font set there; of the scaled
        // rectangle only the position remains.
        label->resize(label->sizeHint()); // labels size to their caption
    }

    QWidget* create(const ControlDef& def, QWidget* parent) {
        switch (def.kind) {
        case ControlKind::GroupBox:
            return new QGroupBox(qtText(def.caption), parent);
        case ControlKind::Grid:
            m_controls.grid = new ResultGrid(m_table, parent);
            return m_controls.grid;
        case ControlKind::CalculateButton:
            m_controls.calculateButton = createButton(def, parent);
            return m_controls.calculateButton;
        case ControlKind::SaveButton:
            m_controls.saveButton = createButton(def, parent);
            return m_controls.saveButton;
        }
        throw std::logic_error("unknown control kind");
    }

    static QPushButton* createButton(const ControlDef& def, QWidget* parent) {
        auto* button = new QPushButton(qtText(def.caption), parent);
        // Neither button is the default: Enter in a field presses nothing.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }

    struct TabStop {
        int order;
        std::string_view name;
        bool isGroup;
    };

    // The tab order counts within each parent; a group box is no stop of its
    // own but lends its place to its children.
    void appendTabStops(std::string_view parent) {
        // Positions from both tables are merged before sorting. On the client, GroupBox1 (2),
        // GroupBox2 (3) and GroupBox3 (4) are each replaced by their children before Button1 (5)
        // and Button2 (6) follow.
        std::vector<TabStop> stops;
        for (const ControlDef& def : formControls())
            if (def.parent == parent && def.tabOrder >= 0)
                stops.push_back({def.tabOrder, def.name, def.kind == ControlKind::GroupBox});
        for (const TariffTerm& param : inputTerms())
            if (formParamGroup(param.group).parent == parent)
                stops.push_back({formParamRow(param.name).tabOrder, param.name, false});
        // std::sort does not keep equal elements in order, so positions must be distinct within
        // one parent.
        std::sort(stops.begin(), stops.end(),
                  [](const TabStop& a, const TabStop& b) { return a.order < b.order; });
        for (const TabStop& stop : stops) {
            if (stop.isGroup)
                appendTabStops(stop.name);
            else
                m_controls.tabChain.push_back(m_widgets.at(stop.name));
        }
    }

    const ResultTable& m_table;
    QFont m_windowFont;
    Scale m_scale;
    std::map<std::string_view, QWidget*> m_widgets;
    FormControls m_controls;
};

} // namespace

// The builder lasts only for this call; the widgets live on as descendants of client, and the
// returned pointers are good only as long as those widgets.
FormControls buildForm(QWidget* client, const ResultTable& table, const QFont& windowFont) {
    return Builder(client, table, windowFont).build();
}

} // namespace tariff
