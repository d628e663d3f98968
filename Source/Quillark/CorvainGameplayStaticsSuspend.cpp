// The gameplay statics' resume points and checkpoints.
#include "CorvainGameplayStatics.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/ExtraLifeObjectComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"

FResumePointCreationResult UCorvainGameplayStatics::CanResumePointBeCreated(UObject* WorldContextObject)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		return Service->CanResumePointBeCreated();
	}
	FResumePointCreationResult Result;
	Result.FailureReasons.Add(TEXT("Invalid SuspendAndResume"));
	return Result;
}

void UCorvainGameplayStatics::CreateResumePoint(UObject* WorldContextObject)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		Service->CreateResumePoint();
	}
}

void UCorvainGameplayStatics::LoadPlayerSuspendData(UObject* WorldContextObject)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		Service->LoadPlayerSuspendData();
	}
}

void UCorvainGameplayStatics::LoadWorldSuspendData(UObject* WorldContextObject)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		Service->LoadWorldSuspendData();
	}
}

void UCorvainGameplayStatics::TeleportPlayerToSuspendLocation(UObject* WorldContextObject, FLatentActionInfo LatentInfo)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		Service->TeleportPlayerToSuspendLocation(LatentInfo);
	}
}

int32 UCorvainGameplayStatics::GetPlayerSuspendRoomID(UObject* WorldContextObject)
{
	const USusResSaveGame* SaveGame = USusResSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr)
	{
		return -1;
	}
	const FVector& Location = SaveGame->SuspendAndResumeData.PlayerStateData.SafeLocationData.SafeLocation;
	return UMasterOverseer::GetRoomIndexAtPosition(WorldContextObject, Location, -1);
}

namespace
{
	const FName CheckpointModifierName(TEXT("Checkpoint"));

	// The character's "Checkpoint" modifiers, in the character's own list.
	template <typename PredicateType>
	bool AnyCheckpointModifier(const ACorvainCharacter* Character, PredicateType&& Predicate)
	{
		if (!IsValid(Character))
		{
			return false;
		}
		for (const UMetaModifierComponent* MetaModifier : Character->GetMetaModifiers())
		{
			if (MetaModifier != nullptr && MetaModifier->CodeName == CheckpointModifierName && Predicate(*MetaModifier))
			{
				return true;
			}
		}
		return false;
	}
}

bool UCorvainGameplayStatics::HasActiveCheckpoint(ACorvainCharacter* Character)
{
	const UMetaModifierConnectionComponent* Connection = IsValid(Character) ? Character->GetMetaModifierConnection() : nullptr;
	return Connection != nullptr && Connection->GetMetaModifier(CheckpointModifierName) != nullptr;
}

FGuid UCorvainGameplayStatics::UpdateCheckpoint(ACorvainCharacter* Character, AActor* CheckpointActor, FVector Location, FRotator Rotation)
{
	const FGuid Guid = FGuid::NewGuid();
	return UpdateCheckpointWithGUID(Guid, Character, CheckpointActor, Location, Rotation) ? Guid : FGuid();
}

bool UCorvainGameplayStatics::UpdateCheckpointWithGUID(FGuid guid, ACorvainCharacter* Character, AActor* CheckpointActor, FVector Location, FRotator Rotation)
{
	UMetaModifierOwnerComponent* Owner = IsValid(Character) ? Character->GetMetaModifierOwner() : nullptr;
	if (Owner == nullptr)
	{
		return false;
	}
	if (!guid.IsValid())
	{
		Owner->OnModifierRemoved.Broadcast(Owner, CheckpointModifierName);
		return true;
	}
	UMetaModifierComponent* Checkpoint = Cast<UMetaModifierComponent>(Owner->GetOrSpawnMetaModifier(CheckpointModifierName));
	if (Checkpoint == nullptr)
	{
		return false;
	}
	Checkpoint->bExtraLifeTransform = true;
	Checkpoint->ExtraLifeTransform = FTransform(Rotation.Quaternion(), Location, FVector::OneVector);
	Checkpoint->ExtraLifeActor = CheckpointActor;
	Checkpoint->ExtraLifeGuid = guid;
	Checkpoint->bExtraLifeObjectComponentRequired = IsValid(CheckpointActor) && CheckpointActor->FindComponentByClass<UExtraLifeObjectComponent>() != nullptr;
	if (const UBiomeManager* BiomeManager = UBiomeManager::Get(Character))
	{
		Checkpoint->ExtraLifeBiome = BiomeManager->GetCurrentBiome();
	}
	return true;
}

bool UCorvainGameplayStatics::IsSelectedCheckpoint(ACorvainCharacter* Character, AActor* CheckpointActor)
{
	return AnyCheckpointModifier(Character, [CheckpointActor](const UMetaModifierComponent& Modifier) { return Modifier.ExtraLifeActor == CheckpointActor; });
}

bool UCorvainGameplayStatics::IsSelectedCheckpointGuid(ACorvainCharacter* Character, FGuid Guid)
{
	return Guid.IsValid() && AnyCheckpointModifier(Character, [&Guid](const UMetaModifierComponent& Modifier) { return Modifier.ExtraLifeGuid == Guid; });
}
