/*
 * Builds the game modes, the replicated chest and the event recorder used by the minimap tests.
 * The recorder's handlers each append one word to a shared list, so a test can check how often
 * something was broadcast through Count, or the order by reading the list itself.
 */
#include "MinimapTestTypes.h"

#include "CorvainGameState.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"

AMinimapTestGameMode::AMinimapTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
}

AMinimapNetTestGameMode::AMinimapNetTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
}

AMinimapTestChest::AMinimapTestChest()
{
	bReplicates = true;
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
	Minimap = CreateDefaultSubobject<UMinimapObject>(TEXT("Minimap"));
	// The root has to be set before this, since GetRootComponent would otherwise give null here.
	Minimap->SetupAttachment(GetRootComponent());
	Minimap->ObjectType = EMinimapObjectType::ChestUnopened;
}

// Binds the two geometry broadcasts only; a test that counts mode changes binds OnModeChanged
// itself. Watching the same painter twice still records each broadcast once.
void UMinimapEventRecorder::Watch(AMinimapPainter* Painter)
{
	Painter->MinimapGenerated.AddUniqueDynamic(this, &UMinimapEventRecorder::OnGenerated);
	Painter->MinimapUpdated.AddUniqueDynamic(this, &UMinimapEventRecorder::OnUpdated);
}

void UMinimapEventRecorder::OnGenerated()
{
	Events.Add(TEXT("Generated"));
}

void UMinimapEventRecorder::OnUpdated()
{
	Events.Add(TEXT("Updated"));
}

void UMinimapEventRecorder::OnModeChanged(EMinimapMode Mode)
{
	Events.Add(TEXT("Mode"));
}

int32 UMinimapEventRecorder::Count(const TCHAR* Event) const
{
	int32 N = 0;
	for (const FString& E : Events)
	{
		N += E == Event ? 1 : 0;
	}
	return N;
}
