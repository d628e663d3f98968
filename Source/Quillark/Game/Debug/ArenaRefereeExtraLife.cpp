// The arena referee's extra lives: the "-ArenaExtraLife=<code name>" option's meta-modifier for
// each player, and the log of each revive a player's death system runs.
#include "Game/Debug/ArenaReferee.h"

#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"


// Does nothing on a client, or when the option is absent or empty. A player without a modifier
// owner and a code name without a definition end in the same warning, and nothing is spawned.
void AArenaReferee::GiveExtraLife(APlayerCharacter& Player)
{
	FString CodeName;
	if (!HasAuthority() || !FParse::Value(FCommandLine::Get(), TEXT("ArenaExtraLife="), CodeName) || CodeName.IsEmpty())
	{
		return;
	}
	UMetaModifierOwnerComponent* Owner = Player.GetMetaModifierOwner();
	if (Owner == nullptr || FindMetaModifierDefinition(FName(*CodeName)) == nullptr)
	{
		UE_LOG(Arena, Warning, TEXT("-ArenaExtraLife=%s: no meta-modifier of that code name for %s"), *CodeName, *NameOfPlayer(&Player));
		return;
	}
	Owner->SpawnMetaModifier(FName(*CodeName));
}

// Call it once per player: weak lambdas are not checked for duplicates, so a second call would log
// each revive twice.
void AArenaReferee::WatchRevives(APlayerCharacter& Player)
{
	UDeathSystemComponent* DeathSystem = Player.FindComponentByClass<UDeathSystemComponent>();
	if (DeathSystem == nullptr)
	{
		return;
	}
	// The lambdas hold the player weakly because the death system may broadcast after the player
	// is gone; Get() then gives null.
	const TWeakObjectPtr<APlayerCharacter> WeakPlayer(&Player);
	DeathSystem->OnReviveStarted.AddWeakLambda(this, [this, WeakPlayer] {
		APlayerCharacter* Revived = WeakPlayer.Get();
		const UMetaModifierComponent* Payer = Revived != nullptr && Revived->ExtraLifeComponent != nullptr ? Revived->ExtraLifeComponent->MetaModifierComp : nullptr;
		const FName CodeName = Payer != nullptr ? Payer->CodeName : NAME_None;
		// The payer is stored here so that the completed line can name it without asking the extra
		// life component again.
		RevivePayers.Add(WeakPlayer, CodeName);
		UE_LOG(Arena, Log, TEXT("%s revive started (%s)"), *NameOfPlayer(Revived), *CodeName.ToString());
	});
	DeathSystem->OnReviveCompleted.AddWeakLambda(this, [this, WeakPlayer] {
		FName CodeName = NAME_None;
		// Removing the entry readies the map for the player's next revive. With no entry, CodeName
		// stays NAME_None and the line reads "(None)".
		RevivePayers.RemoveAndCopyValue(WeakPlayer, CodeName);
		UE_LOG(Arena, Log, TEXT("%s revive completed (%s)"), *NameOfPlayer(WeakPlayer.Get()), *CodeName.ToString());
	});
}
