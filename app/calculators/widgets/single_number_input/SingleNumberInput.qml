import QtQuick
import Tallyra
import Tallyra.Calculators

// A whole grade point from 5 to 10.
GradeField {
    id: input

    width: 60
    height: 30
    decimal: false
    borderWidth: 2
    borderRadius: 10
    color: AppTheme.textWhite
    // The headline face, bold, at the field's own size.
    font.family: AppTheme.fontFamily
    font.weight: Font.Bold
    font.pixelSize: 17
    placeholderText: "5"
    rangeMessage: "Enter a number between " + input.amber("5") + " and " + input.amber("10")
}
