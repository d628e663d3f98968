#include "Game/Components/MetaModifierOwnerComponent.h"

#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "CorvainHelperLibrary.h"
#include "Game/Pickups/ItemDefinitions.h"
#include "Kismet/GameplayStatics.h"

DEFINE_LOG_CATEGORY_STATIC(LogMetaModifierOwner, Log, All);

namespace
{
	// Enough of a refused name to recognise it; a peer's name can be of any length.
	constexpr int32 MaxLoggedCodeNameLength = 128;

	// A definition's weight in a random draw: its "SpawnWeight" (-1 when it has none); challenge
	// modifiers and permanent curses always weigh 1.
	float SpawnWeightOf(const FMetaModifierDefinition& Definition)
	{
		switch (Definition.Type)
		{
		case EMetaModifierType::Challenge_Positive:
		case EMetaModifierType::Challenge_Negative:
		case EMetaModifierType::TTPermanentCurse:
			return 1.f;
		default:
			break;
		}
		return Definition.SpawnWeight;
	}
}

UMetaModifierOwnerComponent::UMetaModifierOwnerComponent()
{
	SetIsReplicatedByDefault(true);
}

TArray<UMetaModifierBaseComponent*> UMetaModifierOwnerComponent::GetMetaModifiers() const
{
	TArray<UMetaModifierBaseComponent*> Modifiers;
	if (const AActor* Owner = GetOwner())
	{
		Owner->GetComponents(Modifiers);
	}
	return Modifiers;
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::FindMetaModifier(FName CodeName) const
{
	if (CodeName.IsNone())
	{
		return nullptr;
	}
	for (UMetaModifierBaseComponent* Modifier : GetMetaModifiers())
	{
		if (Modifier->CodeName == CodeName)
		{
			return Modifier;
		}
	}
	return nullptr;
}

void UMetaModifierOwnerComponent::SpawnMetaModifier(FName CodeName)
{
	Server_SpawnMetaModifier(CodeName);
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::GetOrSpawnMetaModifier(FName CodeName)
{
	if (UMetaModifierBaseComponent* Existing = FindMetaModifier(CodeName))
	{
		return Existing;
	}
	SpawnMetaModifier(CodeName);
	return FindMetaModifier(CodeName);
}

void UMetaModifierOwnerComponent::SpawnRandomMetaModifier(EMetaModifierType MetaModifierType)
{
	TArray<FMetaModifierDefinitionPtr> Definitions;
	GetMetaModifierDefinitionsOfType(MetaModifierType, Definitions);
	TArray<TPair<FName, float>, TInlineAllocator<32>> Candidates;
	float Total = 0.f;
	for (const FMetaModifierDefinitionPtr& Definition : Definitions)
	{
		const float Weight = SpawnWeightOf(*Definition);
		if (FMath::IsFinite(Weight) && Weight > 0.f && FindMetaModifier(Definition->CodeName) == nullptr)
		{
			Candidates.Add({Definition->CodeName, Weight});
			Total += Weight;
		}
	}
	if (Candidates.Num() == 0)
	{
		return;
	}
	float Roll = FMath::FRand() * Total;
	for (const TPair<FName, float>& Candidate : Candidates)
	{
		if (Roll <= Candidate.Value)
		{
			Server_SpawnMetaModifier(Candidate.Key);
			return;
		}
		Roll -= Candidate.Value;
	}
}

void UMetaModifierOwnerComponent::Server_SpawnMetaModifier_Implementation(FName CodeName)
{
	SpawnDefinedMetaModifier(CodeName, TArrayView<const uint8>());
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::SpawnSavedMetaModifier(FName CodeName, TArrayView<const uint8> Blob)
{
	const AActor* Owner = GetOwner();
	return Owner != nullptr && Owner->HasAuthority() ? SpawnDefinedMetaModifier(CodeName, Blob) : nullptr;
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::SpawnDefinedMetaModifier(FName CodeName, TArrayView<const uint8> Blob)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || CodeName.IsNone() || FindMetaModifier(CodeName) != nullptr)
	{
		return nullptr;
	}
	// The name may come from the owning client or a saved file: only a defined modifier is made.
	// A refusal is not a reason to drop the player's connection, so the call is accepted and ignored.
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(CodeName);
	if (Definition == nullptr)
	{
		int32 HeldBack = 0;
		if (UndefinedModifierWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
		{
			UE_LOG(LogMetaModifierOwner, Warning, TEXT("Server_SpawnMetaModifier dropped on %s: no meta-modifier is defined as %s (%d more held back since the last warning)"),
				*Owner->GetName(), *CodeName.ToString().Left(MaxLoggedCodeNameLength), HeldBack);
		}
		return nullptr;
	}
	bAskingCanSpawn = true;
	bSpawnRejected = false;
	OnCanSpawnModifier.Broadcast(this, CodeName);
	bAskingCanSpawn = false;
	if (bSpawnRejected || !IsValid(Owner) || FindMetaModifier(CodeName) != nullptr)
	{
		return nullptr;
	}
	UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Owner);
	if (Blob.Num() > 0 && !UCorvainHelperLibrary::DeserializeObject(Modifier, Blob))
	{
		// A blob that does not read back leaves no half-filled modifier behind.
		Modifier->DestroyComponent();
		return nullptr;
	}
	// The saved bytes name the modifier too; the definition's name and type stand.
	Modifier->CodeName = CodeName;
	Modifier->Type = Definition->Type;
	Modifier->CachedOwnerCharacter = nullptr;
	Modifier->RegisterComponent();
	Modifier->Attach();
	if (bNotifyModifierSpawns)
	{
		OnModifierAdded.Broadcast(Modifier);
	}
	return Modifier;
}

void UMetaModifierOwnerComponent::DestroyAllMetaModifiers()
{
	for (UMetaModifierBaseComponent* Modifier : GetMetaModifiers())
	{
		Modifier->DestroyComponent();
	}
}

void UMetaModifierOwnerComponent::CopyMetaModifierSubclassProperties(const UMetaModifierBaseComponent* Source)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || !Owner->HasAuthority() || !IsValid(Source) || FindMetaModifier(Source->CodeName) != nullptr)
	{
		return;
	}
	UMetaModifierBaseComponent* Modifier = NewObject<UMetaModifierBaseComponent>(Owner, Source->GetClass(), NAME_None, RF_NoFlags, const_cast<UMetaModifierBaseComponent*>(Source));
	Modifier->CachedOwnerCharacter = nullptr;
	Modifier->RegisterComponent();
	Modifier->Attach();
	OnModifierAdded.Broadcast(Modifier);
}

UMetaModifierBaseComponent* UMetaModifierOwnerComponent::CreateMetaModifierComponent(UClass* Class)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || Class == nullptr || !Class->IsChildOf(UMetaModifierBaseComponent::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	return NewObject<UMetaModifierBaseComponent>(Owner, Class, NAME_None, RF_Transient);
}

void UMetaModifierOwnerComponent::DestroyMetaModifier(FName CodeName)
{
	if (UMetaModifierBaseComponent* Modifier = FindMetaModifier(CodeName))
	{
		Modifier->DestroyComponent();
		OnModifierRemoved.Broadcast(this, CodeName);
	}
}

void UMetaModifierOwnerComponent::RejectSpawnModifier()
{
	bSpawnRejected = bAskingCanSpawn;
}
