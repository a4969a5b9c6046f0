pragma Singleton
import QtQuick

// The look every screen shares: one place for colours, type, spacing and motion.
QtObject {
    // The stage every screen is laid out on, in stage units.
    readonly property int stageWidth: 720
    readonly property int stageHeight: 1280
    // Window pixels per stage unit (the stage's scale times the screen's pixel ratio), in
    // quarter steps: pictures decode at their shown size, sourceSize = size * pictureScale,
    // and a window dragged wider re-decodes them only now and then. Set by the window.
    property real pictureScale: 1

    // Paper and ink: a warm office look.
    readonly property color paper: "#FBF5EA"        // screen background
    readonly property color paperDeep: "#F1E6D2"    // bands, pressed cards, tracks
    readonly property color card: "#FFFDF8"         // panel faces
    readonly property color line: "#E4D7BF"         // hairlines and borders
    readonly property color ink: "#2D2A32"          // body text
    readonly property color inkSoft: "#645E6B"      // secondary text
    readonly property color inkFaint: "#A29AA6"     // hints, disabled text
    readonly property color accent: "#22A699"       // fresh teal: the main action
    readonly property color accentDeep: "#17806F"   // pressed accent, accent text on paper
    readonly property color accentSoft: "#D5F0EB"   // selected backgrounds
    readonly property color sunny: "#F6B93B"        // highlights, coins
    readonly property color sunnySoft: "#FDF0CF"
    readonly property color danger: "#E0474C"       // boss, losses, warnings
    readonly property color dangerSoft: "#FBE1E0"
    readonly property color success: "#3FA45B"
    readonly property color successSoft: "#DFF2E3"  // good outcome rows
    readonly property color successDeep: "#22753A"  // good text on paper
    readonly property color textOnAccent: "#FFFFFF"     // text on accent or danger fills
    readonly property color shadow: "#2A3B2A12"     // soft, warm, translucent
    readonly property color scrim: "#992D2A32"      // behind modal overlays
    readonly property color letterbox: "#26232B"    // window area around the stage

    // Stat colours, for bars and deltas.
    readonly property color money: "#E2A325"
    readonly property color happiness: "#F0719A"
    readonly property color health: "#43B56A"
    readonly property color suspicion: "#E86A3A"
    readonly property color stress: "#8E6BD8"

    // Rarity colours of achievements and endings.
    readonly property color rarityCommon: "#8F9AA5"
    readonly property color rarityRare: "#3C8DEB"
    readonly property color rarityEpic: "#A05CE6"
    readonly property color rarityLegendary: "#F0A020"
    readonly property color rarityNormal: "#5E9E8F"
    readonly property color rarityGameOver: "#C9494E"

    function rarityColor(rarity: string): color {
        switch (rarity) {
        case "common": return rarityCommon
        case "rare": return rarityRare
        case "epic": return rarityEpic
        case "legendary": return rarityLegendary
        case "normal": return rarityNormal
        case "game_over": return rarityGameOver
        }
        return inkFaint
    }

    function statColor(stat: string): color {
        switch (stat) {
        case "money": return money
        case "happiness": return happiness
        case "health": return health
        case "suspicion": return suspicion
        case "stress": return stress
        }
        return inkSoft
    }

    // Type: the UI face with a colour-emoji fallback, sizes in stage pixels.
    readonly property string fontFamily: "Noto Sans CJK SC"
    readonly property string emojiFamily: "Noto Color Emoji"
    // The display face for titles, from assets/fonts (the app registers it at start); Qt
    // falls back to the UI face when it is missing.
    readonly property string titleFamily: "Smiley Sans"
    readonly property int fontHuge: 84       // the game title
    readonly property int fontTitle: 52      // screen titles
    readonly property int fontHeading: 38    // panel headings
    readonly property int fontLarge: 32      // buttons, card names
    readonly property int fontBody: 27       // body text
    readonly property int fontSmall: 23      // captions, stat labels
    readonly property int fontTiny: 19       // fine print

    // Spacing and shape.
    readonly property int spaceXs: 6
    readonly property int spaceS: 12
    readonly property int spaceM: 20
    readonly property int spaceL: 32
    readonly property int spaceXl: 48
    readonly property int margin: 40         // screen edge to content
    readonly property int radiusS: 10
    readonly property int radiusM: 18
    readonly property int radiusL: 28
    readonly property int shadowOffset: 8    // panels
    readonly property int shadowOffsetSmall: 4 // buttons, chips
    readonly property int buttonHeight: 92
    readonly property int borderWidth: 2

    // Motion, in milliseconds.
    readonly property int durationFast: 120
    readonly property int durationNormal: 220
    readonly property int durationSlow: 420
    // How long a panel that just showed ignores accept keys and clicks (AcceptGuard).
    readonly property int acceptGuardMs: 400

    // The player's reduced-motion setting (the stage binds it): decoration that moves is
    // dropped or cut short; nothing the game times changes.
    property bool reducedMotion: false
    // A decorative animation's duration under that setting.
    function motion(ms: int): int { return reducedMotion ? 0 : ms }
}
