/*
 * Builds the whole game scene in code and registers the builder with the scene manager. The room
 * link is settled first, then come the root components, the board with its 64 cells, and the HUD.
 * Only then are the parts handed to each other, because root and flow take references to objects
 * that must already exist. Board data reaches the screen through BoardProcess: each cell's
 * animator is bound to one of its grid infos, and the touch grids are gathered into lines and a
 * square that go back to it.
 */
#include "game/scene/GameMainScene.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/InvisibleGraphic.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/board/TouchGrid.hpp"
#include "game/connection/ConnectionManage.hpp"
#include "game/connection/RoomGameLink.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/hud/BuildGameHud.hpp"
#include "game/outgame/CreateOutGameProcessByMode.hpp"
#include "game/scene/StoneAnimator.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/viewgame/ViewGameHandOff.hpp"
#include "platform/room/PhoneRoom.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"

#include <array>
#include <string>

namespace GameMain::Scene {

namespace theme = platform::theme;

// Checks the range itself, so callers may pass any number.
std::string SquareName(int position)
{
    if (position < 0 || position > 63) return {};
    return "Square" + std::to_string(position);
}

// An index outside the board gives just "Canvas/Board/", since SquareName is empty then.
std::string SquarePath(int position)
{
    return "Canvas/Board/" + SquareName(position);
}

namespace {

// Builds one cell with its three pictures hidden. The cell itself is the touch area; its pictures
// are no raycast targets, so a disc or mark does not catch the touch meant for the cell.
Grids::TouchGrid& BuildCell(platform::SceneObject& board, int position, const std::shared_ptr<FlipSound>& flipSound,
                            GameProcess::BoardProcess& boardProcess)
{
    // Index 19 gives column 3 and row 2, so the cell sits three cell widths right and two down
    // from the board's corner.
    const int x = position % 8;
    const int y = position / 8;
    platform::SceneObject& cell = board.createChild(SquareName(position));
    platform::place(cell, x * theme::board_cell, y * theme::board_cell, theme::board_cell, theme::board_cell);
    cell.addComponent<InvisibleGraphic>();

    platform::Image& stone = platform::makeImage(cell, "Stone", "disc_black");
    platform::placeCentered(stone.sceneObject(), theme::disc_size, theme::disc_size);
    stone.setRaycastTarget(false);
    stone.sceneObject().setActive(false);

    platform::Image& canPut = platform::makeImage(cell, "CanPut", "mark_legal");
    platform::placeCentered(canPut.sceneObject(), theme::legal_mark_size, theme::legal_mark_size);
    canPut.setRaycastTarget(false);
    canPut.sceneObject().setActive(false);

    platform::Image& lastMove = platform::makeImage(cell, "LastMove", "mark_last");
    platform::placeCentered(lastMove.sceneObject(), theme::last_move_mark_size, theme::last_move_mark_size);
    lastMove.setRaycastTarget(false);
    lastMove.sceneObject().setActive(false);

    auto& grid = cell.addComponent<Grids::TouchGrid>();
    grid.SetViews(stone, canPut.sceneObject(), lastMove.sceneObject());
    // Added after the TouchGrid because the animator's subscription has to follow the grid's own.
    // The grid infos are indexed row first, [y][x].
    cell.addComponent<StoneAnimator>().Bind(boardProcess.Board().gridInfos()[y][x], stone, flipSound);
    return grid;
}

}  // namespace

void BuildGameMainScene(platform::Scene& scene, const GameMainSceneOptions& options)
{
    // An online game talks to the room matchmaking left the phone in; the
    // other modes have no room link.
    platform::AppContext& phone = scene.context();
    // Stays null without settings, in another mode, or when the phone has no room client.
    std::shared_ptr<Connection::IGameRoom> roomLink;
    if (Settings::GameSettings::HasInstance() &&
        Settings::GameSettings::Instance()->Mode() == Settings::GameSettings::GameMode::Multi) {
        if (auto* client = platform::room::PhoneRoom::find(phone))
            roomLink = std::make_shared<Connection::RoomGameLink>(phone, *client);
    }
    // Set even when null, so a link from an earlier online game does not remain current.
    Connection::SetCurrentGameRoom(phone, std::move(roomLink));

    // The game's root first, so it is created before everything that looks it up.
    platform::SceneObject& system = scene.createObject("GameSingleton");
    auto& root = system.addComponent<GameSingleton>();
    auto& flow = system.addComponent<GameProcess::GameFlow>();
    auto& connection = system.addComponent<Connection::ConnectionManage>();

    platform::makeBackground(scene);
    platform::SceneObject& canvas = platform::makeCanvas(scene, "Canvas");

    // Centres the board across the canvas. The frame picture reaches one frame radius beyond it on
    // each side, hence the 2 * frame in its size.
    const float left = (platform::kCanvasWidth - theme::board_size) / 2.0f;
    const float frame = theme::board_frame_radius;
    platform::Image& boardFrame = platform::makeImage(canvas, "BoardFrame", "board_frame");
    platform::place(boardFrame.sceneObject(), left - frame, theme::board_top - frame, theme::board_size + 2 * frame,
                    theme::board_size + 2 * frame);
    boardFrame.setRaycastTarget(false);

    platform::Image& boardImage = platform::makeImage(canvas, "Board", "board");
    platform::SceneObject& board = boardImage.sceneObject();
    platform::place(board, left, theme::board_top, theme::board_size, theme::board_size);

    // Must exist before the cells, whose animators take the address of its grid infos.
    auto& boardProcess = board.addComponent<GameProcess::BoardProcess>();
    auto& putSound = board.addComponent<platform::AudioSource>();
    putSound.setClip("put");
    // One object shared by all 64 animators: its single lastFrame is what limits a move with
    // several flips to one sound.
    auto flipSound = std::make_shared<FlipSound>();
    // Sits on a child object, apart from the put sound's source on the board itself.
    auto& flipSource = board.createChild("FlipSound").addComponent<platform::AudioSource>();
    flipSource.setClip("flip");
    flipSound->source = &flipSource;

    std::array<Grids::TouchGridsLine*, 8> lines{};
    for (int y = 0; y < 8; ++y) {
        std::array<Grids::TouchGrid*, 8> cells{};
        for (int x = 0; x < 8; ++x) cells[x] = &BuildCell(board, x + 8 * y, flipSound, boardProcess);
        // The eight line components all sit on the board object; no row has an object of its own.
        lines[y] = &board.addComponent<Grids::TouchGridsLine>();
        lines[y]->SetGrids(cells);
    }
    auto& square = board.addComponent<Grids::TouchGridsSquare>();
    square.SetLines(lines, platform::Sprite("disc_white"), platform::Sprite("disc_black"));
    // Possible only now, as the square needs the finished lines and these need their cells.
    boardProcess.SetSceneData(&putSound, &square);

    UI::IPausePaneContainer* pausePanes = options.buildHud ? options.buildHud(canvas) : UI::BuildGameHud(canvas);

    // flow is passed twice because it fills two of the root's roles.
    root.SetReferences(flow, flow, boardProcess, connection);
    GameProcess::GameFlow::OutGameProcessMaker maker = options.outGameProcessMaker;
    // Copied out of the const options first, so the default can be chosen without changing them.
    if (!maker) maker = &GameProcess::OutGame::CreateOutGameProcessByMode;
    flow.SetSceneData(root, pausePanes, std::move(maker), &ViewGame::HandOverFinishedGame,
                      options.waitSecondAfterFinish);
}

int RegisterGameMainScene(platform::SceneManager& scenes, GameMainSceneOptions options)
{
    // The options are captured by value because the builder runs later, when the caller's own may
    // be gone.
    return scenes.registerScene(SceneNames::GameMain,
                                [options](platform::Scene& scene) { BuildGameMainScene(scene, options); });
}

}  // namespace GameMain::Scene
