/*
 * Ties a room to its spawn points and doors, and passes open and close requests on to those doors
 * with one shared sound. Init comes first and needs doorList already filled.
 */
#include "game/adventure/RoomBace.h"

#include "game/adventure/DoorBace.h"
#include "game/frame/AudioManager.h"
#include "game/frame/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Node.h"

namespace game {

RR_REGISTER_COMPONENT(RoomBace);

RoomBace::~RoomBace() = default;

// Meant to run once per room: a second call would append the spawn points again and register the
// room as room2 of its own doors. The room initialised first becomes a shared door's room1.
void RoomBace::Init() {
    if (platform::Node* g = spawnGroup.Get())
        for (platform::Node* c : g->children()) spawnList.emplace_back(c);
    trs = &transform();
    for (auto& d : doorList)
        if (DoorBace* door = d.Get()) door->SetRoom(this);
}

void RoomBace::OpenDoor() {
    Invoke("PlayVoice", 0.1f, &RoomBace::PlayVoice);
    for (auto& d : doorList)
        if (DoorBace* door = d.Get()) door->OpenDoor();
}

void RoomBace::CloseDoor() {
    Invoke("PlayVoice", 0.1f, &RoomBace::PlayVoice);
    for (auto& d : doorList)
        if (DoorBace* door = d.Get()) door->CloseDoor();
}

void RoomBace::PlayVoice() {
    GameManager* gm = GameManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (gm && gm->GameConf() && audio) audio->PlayEFAudio(gm->GameConf()->sounds.DoorOC);
}

}  // namespace game
