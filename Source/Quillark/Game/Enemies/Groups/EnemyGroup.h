#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "EnemyGroup.generated.h"

class AEnemyBase;
class AEnemyManager;
class UEnemyGroupManager;

/**
 * Living enemies bound to act together; what the group does with its members is its class's
 * content logic. The native side keeps the members and their back-references to the group.
 */
UCLASS(Blueprintable, BlueprintType)
class QUILLARK_API UEnemyGroup : public UObject
{
	GENERATED_BODY()

public:
	virtual UWorld* GetWorld() const override;

	// A group of GroupClass with the manager as outer, or null for a class that is no group class.
	UFUNCTION(BlueprintCallable, Category = "Enemy Group")
	static UEnemyGroup* CreateEnemyGroup(UEnemyGroupManager* Outer, TSubclassOf<UEnemyGroup> GroupClass, const TArray<AEnemyBase*>& Members);

	UFUNCTION(BlueprintCallable, Category = "Enemy Group")
	virtual void RegisterGroupManager(UEnemyGroupManager* InEnemyGroupManager) { EnemyGroupManager = InEnemyGroupManager; }
	UFUNCTION(BlueprintCallable, Category = "Enemy Group")
	virtual void RegisterMembers(const TArray<AEnemyBase*>& NewMembers);
	UFUNCTION(BlueprintCallable, Category = "Enemy Group")
	virtual void RegisterMember(AEnemyBase* NewMember);
	UFUNCTION(BlueprintCallable, Category = "Enemy Group")
	virtual void UnregisterMember(AEnemyBase* Member);
	UFUNCTION(BlueprintPure, Category = "Enemy Group")
	virtual int32 GetMemberUpdatePriority() const { return 0; }

	// Valid while it has members.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Enemy Group")
	bool IsValid() const;
	virtual bool IsValid_Implementation() const { return !GroupMembers.IsEmpty(); }
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy Group")
	void UpdateMembers(AEnemyManager* EnemyManager);
	virtual void UpdateMembers_Implementation(AEnemyManager* EnemyManager) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy Group")
	void TickEnemyGroup(float DeltaTime);
	virtual void TickEnemyGroup_Implementation(float DeltaTime) {}
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy Group")
	void HandleRegisteredToGroupManager();
	virtual void HandleRegisteredToGroupManager_Implementation() {}
	// Clears every live member's back-reference.
	UFUNCTION(BlueprintNativeEvent, Category = "Enemy Group")
	void HandleDisbanded();
	virtual void HandleDisbanded_Implementation();

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Enemy Group")
	TArray<AEnemyBase*> GroupMembers;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Enemy Group")
	UEnemyGroupManager* EnemyGroupManager = nullptr;
};
