// The server calls whose rows are still being written. A new server call gets its row with the
// call; one added here waits for it, and the enumeration test fails for a call that is here and
// has a row.
#include "HostileClientTest.h"

#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Social/ServerRelay.h"

HOSTILE_CLIENT_PENDING(UInteractableComponent, Server_SetInteractionsEnabled);
HOSTILE_CLIENT_PENDING(UInteractableSphereComponent, Server_SetInteractionsEnabled);
HOSTILE_CLIENT_PENDING(UInteractionManagerComponent, ServerSendInteract);
HOSTILE_CLIENT_PENDING(UInteractionManagerComponent, ServerGainFocus);
HOSTILE_CLIENT_PENDING(UInteractionManagerComponent, ServerLoseFocus);
HOSTILE_CLIENT_PENDING(AServerRelay, ServerCollectibleProcessCollect);
HOSTILE_CLIENT_PENDING(AServerRelay, ServerSetItemIsCollected);
