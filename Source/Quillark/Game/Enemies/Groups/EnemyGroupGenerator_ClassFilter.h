#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyTypes.h"
#include "Game/Enemies/Groups/EnemyGroupGenerator.h"
#include "Templates/SubclassOf.h"
#include "EnemyGroupGenerator_ClassFilter.generated.h"

// One group of every candidate of a class that is at least as aggressive as a minimum state.
UCLASS(meta = (DisplayName = "Class Filter"))
class QUILLARK_API UEnemyGroupGenerator_ClassFilter : public UEnemyGroupGenerator
{
	GENERATED_BODY()

public:
	virtual TArray<UEnemyGroup*> GenerateGroups_Implementation(AEnemyManager* EnemyManager, const TArray<AEnemyBase*>& ValidEnemies) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	TSoftClassPtr<AEnemyBase> EnemyClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	TSubclassOf<UEnemyGroup> GroupClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	EAggressionState MinAggressionState = EAggressionState::EAS_Inactive;
};
