// An elite's own parts: its modifier slots, made with its components and filled at begin of play,
// the modifiers applied to it, and the flags its first sight sets.
#include "Game/Enemies/EnemyBase.h"

#include "CorvainGameplayStatics.h"
#include "CorvainNames.h"
#include "CorvainSaveGame.h"
#include "Game/Enemies/DataAsset_EliteEnemyBase.h"
#include "Game/Enemies/EliteModifier.h"

namespace
{
const FName EliteEnemyEncounteredFlag(TEXT("EliteEnemyEncountered"));
const FName CoopEliteStartFlag(TEXT("CoopEliteStart"));
}

void AEnemyBase::CreateEliteComponent()
{
	UClass* Class = EliteComponentClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UEliteEnemyComponent::StaticClass()))
	{
		return;
	}
	EliteComponent = NewObject<UEliteEnemyComponent>(this, Class, CorvainEnemiesNames::EliteComponent);
	EliteComponent->RegisterComponent();
}

void AEnemyBase::OnRep_Elite()
{
	// A client's copy is made, and its settings applied, before the host's first state arrives,
	// so an elite's look comes with its flag. Its health, loot, damage and modifiers are the host's.
	if (bElite && IsValid(EliteDataAsset))
	{
		EliteDataAsset->ApplyLook(*this);
	}
}

void AEnemyBase::StartElite()
{
	if (!bElite || !IsValid(EliteComponent))
	{
		return;
	}
	EliteComponent->ApplyModifiers();
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->SetFlag(EliteEnemyEncounteredFlag);
		UCorvainGameplayStatics::SetPersistentGameplayFlag(this, CoopEliteStartFlag, true, true);
	}
}

void AEnemyBase::ApplyEliteModifier(UEliteModifier* Modifier)
{
	if (!IsValid(Modifier))
	{
		return;
	}
	Modifier->ApplyToEnemy(this);
	AppliedEliteModifiers.Add(Modifier);
}

bool AEnemyBase::HasModifierBeenApplied(const UEliteModifier* Modifier) const
{
	return AppliedEliteModifiers.Contains(Modifier);
}
