import QtQuick
import Tallyra
import Tallyra.Calculators

// A decimal from 5.00 to 10.00 with at most two decimals.
GradeField {
    id: input

    width: 90
    height: 34
    decimal: true
    borderWidth: 1
    borderRadius: 8
    color: AppTheme.textWhite
    // The headline face, bold, at the field's own size.
    font.family: AppTheme.fontFamily
    font.weight: Font.Bold
    font.pixelSize: 18
    placeholderText: "5.00"
    rangeMessage: "Enter a number between " + input.amber("5") + " and " + input.amber("10") + " (up to " + input.amber("2")
                  + " decimal places)."
}
