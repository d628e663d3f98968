/*
 * Ties a persistent flag to the component's active state in both directions. Activation sets the
 * flag and deactivation clears it, while a flag cleared elsewhere comes back through
 * HandleFlagChanged and deactivates the key. Both writes happen only on a real change of state,
 * which stops the two directions from triggering each other endlessly.
 */
#include "Game/Progression/ProgressionKeyComponent.h"

#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"

UProgressionKeyComponent::UProgressionKeyComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = false;
	// Deactivating the key clears account-wide progress: only an explicit deactivation may, not the
	// actor activator's generic one.
	ComponentTags.Add(TEXT("ZRNActivatorIgnore"));
}

void UProgressionKeyComponent::BeginPlay()
{
	Super::BeginPlay();
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return;
	}
	// AddUnique keeps a repeated BeginPlay from binding the handler twice.
	SaveGame->OnFlagChanged.AddUniqueDynamic(this, &UProgressionKeyComponent::HandleFlagChanged);
	if (SaveGame->GetFlag(PersistentFlag))
	{
		Activate(false);
	}
}

void UProgressionKeyComponent::HandleFlagChanged(UCorvainSaveGame* SaveGame, FName Flag)
{
	// An inactive key ignores the change, including one caused by its own Deactivate.
	if (Flag == PersistentFlag && IsActive() && SaveGame != nullptr && !SaveGame->GetFlag(PersistentFlag))
	{
		Deactivate();
	}
}

void UProgressionKeyComponent::Activate(bool bReset)
{
	const bool bWasActive = IsActive();
	Super::Activate(bReset);
	if (!bWasActive && IsActive())
	{
		UCorvainGameplayStatics::SetPersistentGameplayFlag(this, PersistentFlag, true, true);
	}
}

void UProgressionKeyComponent::Deactivate()
{
	const bool bWasActive = IsActive();
	Super::Deactivate();
	// An already inactive key leaves the flag alone.
	if (bWasActive && !IsActive())
	{
		UCorvainGameplayStatics::ClearPersistentGameplayFlag(this, PersistentFlag, false, false);
	}
}
