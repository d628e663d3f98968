#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Groups/EnemyGroupGenerator.h"
#include "EnemyGroupGenerator_ProximityFlock.generated.h"

/**
 * Flocks: each leader with its nearest followers in reach. Full groups (MaxGroupSize members, the
 * leader counting) form first, a leader's surplus going to the next nearest leader in reach; the
 * leaders left then take what followers they have. A follower joins at most one group per pass.
 */
UCLASS(meta = (DisplayName = "Proximity Flock"))
class QUILLARK_API UEnemyGroupGenerator_ProximityFlock : public UEnemyGroupGenerator
{
	GENERATED_BODY()

public:
	// Inline sizes of the working lists, so that typical passes do not allocate.
	static constexpr uint32 LeaderStackSize = 64;
	static constexpr uint32 FollowerStackSize = 128;
	static constexpr uint32 GroupStackSize = 32;

	virtual TArray<UEnemyGroup*> GenerateGroups_Implementation(AEnemyManager* EnemyManager, const TArray<AEnemyBase*>& ValidEnemies) const override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	TSoftClassPtr<AEnemyBase> LeaderEnemyClass;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	TSoftClassPtr<AEnemyBase> FollowerEnemyClass;
	// Members of a full group, the leader included; below 1 no group forms.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	int32 MaxGroupSize = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	float MaxDistance = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	TSubclassOf<UEnemyGroup> GroupClass;

private:
	struct Proximity
	{
		AEnemyBase* Follower = nullptr;
		AEnemyBase* Leader = nullptr;
		float DistanceSquared = 3.4028235e38f;
	};
	using FLeaderList = TArray<AEnemyBase*, TInlineAllocator<LeaderStackSize>>;
	using FProximityList = TArray<Proximity, TInlineAllocator<FollowerStackSize>>;
	using FProximityRefs = TArray<Proximity*, TInlineAllocator<FollowerStackSize>>;
	using FGroupList = TArray<UEnemyGroup*, TInlineAllocator<GroupStackSize>>;

	void AssignNearestLeader(Proximity& Record, const FLeaderList& Leaders) const;
	void GetFollowersOfLeader(const AEnemyBase* Leader, FProximityList& Proximities, FProximityRefs& OutFollowers) const;
	void MakeGroup(AEnemyBase* Leader, const FProximityRefs& Followers, FGroupList& OutGroups, AEnemyManager* EnemyManager) const;
};
