#pragma once

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"
#include "World/GameWorldTest.h"

class APickupTestToken;
class FJsonObject;
class APlayerCharacter;
class UMetaModifierComponent;
class UInteractionManagerComponent;

// One world without a network ("PickupTest": gameplay is ready at once), the host's player
// character with its real interaction manager, and the project's collision profiles.
class FPickupWorldTest : public FGameWorldTest
{
protected:
	virtual void SetUp() override;
	virtual UClass* GameInstanceClass() const override;
	virtual UClass* GameModeClass() const override;
	virtual const TCHAR* MapName() const override { return TEXT("PickupTest"); }

	APlayerCharacter* HostCharacter() const;
	UInteractionManagerComponent* HostManager() const;
	// A token Offset from the host's player, watching that player's item-collected event.
	APickupTestToken* SpawnToken(const FVector& Offset = FVector(100.f, 0.f, 0.f));
	// A press and release of the interact input.
	void Press();
};

// The peer's collectible and loot managers as the game's start-up makes them, with the classes
// registered and the loot table read from its JSON text, ready for decisions in that world.
void StartPickupManagers(UWorld* World, TArrayView<UClass* const> Registered, const TCHAR* LootTable);

// A meta-modifier of the player, configured and then connected to its meta-modifier connection.
UMetaModifierComponent* ConnectTestModifier(APlayerCharacter* Player, TFunctionRef<void(UMetaModifierComponent&)> Configure);

// The test's own JSON text as an object; null when it does not parse.
TSharedPtr<FJsonObject> ParsePickupTestJson(const TCHAR* Text);
// The trimmed output of one of this folder's Python reference scripts run on Argument; empty
// when it cannot run.
FString RunPickupReferenceScript(const TCHAR* Script, const FString& Argument);
