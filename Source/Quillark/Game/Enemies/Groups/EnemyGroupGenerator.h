#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "EnemyGroupGenerator.generated.h"

class AEnemyBase;
class AEnemyManager;
class UEnemyGroup;

// Forms new groups from the enemies not yet in one; the group manager asks each generator in turn.
UCLASS(Abstract, Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UEnemyGroupGenerator : public UObject
{
	GENERATED_BODY()

public:
	// Higher priorities are asked first.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Enemy Group")
	int32 GetUpdatePriority() const;
	virtual int32 GetUpdatePriority_Implementation() const { return UpdatePriority; }

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Enemy Group")
	TArray<UEnemyGroup*> GenerateGroups(AEnemyManager* EnemyManager, const TArray<AEnemyBase*>& ValidEnemies) const;
	virtual TArray<UEnemyGroup*> GenerateGroups_Implementation(AEnemyManager* EnemyManager, const TArray<AEnemyBase*>& ValidEnemies) const { return {}; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	int32 UpdatePriority = 0;

protected:
	// The class a soft setting names when it is loaded and is an enemy class; null otherwise.
	static UClass* ResolveEnemyClass(const TSoftClassPtr<AEnemyBase>& Setting);
	static bool IsCandidate(const AEnemyBase* Enemy);
};
