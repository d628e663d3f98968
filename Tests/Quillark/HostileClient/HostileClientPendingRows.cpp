// The server calls whose rows are still being written. Whoever adds a call's row takes it off
// this list; the enumeration test fails for a call that is here and has a row.
#include "HostileClientTest.h"

#include "AbilitySystemComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/PlayerController.h"

// Controllers, abilities, the relay's map data and flags, loot, the inventory, tethering.
HOSTILE_CLIENT_PENDING(APlayerController, ServerAcknowledgePossession);
HOSTILE_CLIENT_PENDING(ACorvainPlayerController, Server_AnnounceRoomGameplayReady);
HOSTILE_CLIENT_PENDING(ACorvainPlayerController, Server_ClientInCinematicMode);
HOSTILE_CLIENT_PENDING(ACorvainPlayerController, ServerDestroyFirstPersonPawn);
HOSTILE_CLIENT_PENDING(ACorvainPlayerController, ServerOnDismissGameOver);
HOSTILE_CLIENT_PENDING(ACorvainPlayerController, ServerPossessFirstPersonPawn);
HOSTILE_CLIENT_PENDING(ACorvainPlayerController, ServerRequestPossession);
HOSTILE_CLIENT_PENDING(ACorvainPlayerController, ServerSpawnFirstPersonPawn);
HOSTILE_CLIENT_PENDING(UAbilitySystemComponent, ServerCancelAbility);
HOSTILE_CLIENT_PENDING(UAbilitySystemComponent, ServerEndAbility);
HOSTILE_CLIENT_PENDING(AServerRelay, ServerClearPersistentGameplayFlag);
HOSTILE_CLIENT_PENDING(AServerRelay, ServerGetGeneratedMapDataBytes);
HOSTILE_CLIENT_PENDING(AServerRelay, ServerGetGeneratedMapDataSize);
HOSTILE_CLIENT_PENDING(AServerRelay, ServerSetPersistentGameplayFlag);
HOSTILE_CLIENT_PENDING(ULootSpawnerComponent, Server_SpawnLoot);
HOSTILE_CLIENT_PENDING(ULootSpawnerComponent, Server_SpawnSpecificLoot);
HOSTILE_CLIENT_PENDING(UInventory, ServerSaveAbility);
HOSTILE_CLIENT_PENDING(UPlayerTetheringComponent, ServerTetherToOtherPlayer);
