#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierVisualActorInterface.h"
#include "Game/Damage/DamageShapeActorInterface.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "GameFramework/Actor.h"
#include "UObject/Object.h"
#include "MetaModifierLifecycleTestTypes.generated.h"

class UDamageShapeType;
class UMetaModifierComponent;
class UMetaModifierOwnerComponent;

// Hears the owner's announcements in order ("can X", "added X", "removed X"); refuses the
// spawn it is asked about when Refused names it.
UCLASS()
class UMetaModifierOwnerRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UMetaModifierOwnerComponent* Owner);

	UFUNCTION()
	void CanSpawn(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);
	UFUNCTION()
	void Added(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);
	UFUNCTION()
	void Removed(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);

	TArray<FString> Events;
	FName Refused;
};

// A visual actor that notes each event a modifier sends it ("Initialize A", "Reference B"); with
// bRefuseAutoAttach it asks to stay unattached.
UCLASS()
class AMetaModifierVisualTestActor : public AActor, public IMetaModifierVisualActorInterface
{
	GENERATED_BODY()

public:
	AMetaModifierVisualTestActor();

	virtual void InitializeVisualActor_Implementation(UMetaModifierComponent* MetaModifier) override { Note(TEXT("Initialize"), MetaModifier); }
	virtual void ReferenceVisualActor_Implementation(UMetaModifierComponent* MetaModifier) override { Note(TEXT("Reference"), MetaModifier); }
	virtual void DereferenceVisualActor_Implementation(UMetaModifierComponent* MetaModifier) override { Note(TEXT("Dereference"), MetaModifier); }
	virtual void DestroyVisualActor_Implementation(UMetaModifierComponent* MetaModifier) override { Note(TEXT("Destroy"), MetaModifier); }
	virtual void AttachVisualActor_Implementation(UMetaModifierComponent* MetaModifier, AActor* AttachActor) override { Note(TEXT("Attach"), MetaModifier); }
	virtual bool IsVisualActorAutoAttachDisabled_Implementation(UMetaModifierComponent* MetaModifier) override { return bRefuseAutoAttach; }
	virtual void UpdateParasiteState_Implementation(UMetaModifierComponent* MetaModifier) override { Note(TEXT("Parasite"), MetaModifier); }

	void Note(const TCHAR* Event, const UMetaModifierComponent* MetaModifier);

	TArray<FString> Events;
	static bool bRefuseAutoAttach;
};

// A damage-shape actor that notes the shape type it was given and whether it had begun play then.
UCLASS()
class AMetaModifierShapeTestActor : public AActor, public IDamageShapeActorInterface
{
	GENERATED_BODY()

public:
	AMetaModifierShapeTestActor();

	virtual void SetDamageShapeTypeClass_Implementation(TSubclassOf<UDamageShapeType> DamageShapeTypeClass) override
	{
		GivenType = DamageShapeTypeClass.Get();
		bGivenAfterBeginPlay = HasActorBegunPlay();
	}

	UClass* GivenType = nullptr;
	bool bGivenAfterBeginPlay = false;
};

// A boss, for the kill reactions that tell bosses apart.
UCLASS()
class AMetaModifierTestBoss : public AEnemyBase
{
	GENERATED_BODY()

public:
	virtual bool IsBoss_Implementation() const override { return true; }
};

// An enemy of 100 health whose maximum may grow, for the copies a split makes of it.
UCLASS()
class AMetaModifierTestGrunt : public AEnemyBase
{
	GENERATED_BODY()

public:
	AMetaModifierTestGrunt();
};

// A melee weapon, for the reactions that tell melee upgrades from the main gun's.
UCLASS()
class AMetaModifierTestSword : public AMeleeWeaponBase
{
	GENERATED_BODY()
};
