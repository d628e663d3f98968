#pragma once

#include "Components/ShapeComponent.h"
#include "Game/Components/HitboxManagerComponent.h"

// Gives a hitbox manager that has begun play the attacks and groups its content would have
// configured before: the manager reads its configuration once, at begin play.
struct FHitboxManagerTestAccess
{
	static void AddAttack(UHitboxManagerComponent& Manager, const FHitboxAttack& Attack)
	{
		Manager.AttackLookup.Add(Attack.AttackName, Attack);
		Manager.SetComponentTickEnabled(true);
	}

	// A group of Shapes, switched off as begin play leaves them.
	static void AddGroup(UHitboxManagerComponent& Manager, FName GroupName, const TArray<UShapeComponent*>& Shapes)
	{
		FHitboxGroup& Group = Manager.HitboxGroupLookup.Add(GroupName, FHitboxGroup());
		Group.GroupName = GroupName;
		Group.CachedShapeComponents = Shapes;
		for (UShapeComponent* Shape : Shapes)
		{
			Manager.ShapeAdditionalData.Add(Shape, FHitBoxShapeData());
			Shape->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		}
	}

	// The configuration content gives a manager before its begin play.
	static void Configure(UHitboxManagerComponent& Manager, const TArray<FHitboxGroup>& Groups, const TArray<FHitboxAttack>& Attacks)
	{
		Manager.HitboxGroups = Groups;
		Manager.Attacks = Attacks;
	}
	static bool IsConfigurationEmpty(const UHitboxManagerComponent& Manager) { return Manager.HitboxGroups.IsEmpty() && Manager.Attacks.IsEmpty(); }

	static const FHitboxAttack* FindAttack(const UHitboxManagerComponent& Manager, FName AttackName) { return Manager.AttackLookup.Find(AttackName); }

	// The manager's per-tick request work, for a test that drives its owner by hand.
	static void TickRequests(UHitboxManagerComponent& Manager, float DeltaTime) { Manager.TickHitboxRequests(DeltaTime); }

	// Running requests of the attack not yet marked to end.
	static int32 CountLiveRequests(const UHitboxManagerComponent& Manager, FName AttackName)
	{
		int32 Count = 0;
		for (const FAttackRequestInstance& Request : Manager.AttackRequests)
		{
			Count += Request.Attack.AttackName == AttackName && !Request.bPendingKill ? 1 : 0;
		}
		return Count;
	}

	// An attack of that name over no hitbox: requests of it run and hurt nothing.
	static void AddEmptyAttack(UHitboxManagerComponent& Manager, FName AttackName)
	{
		FHitboxAttack Attack;
		Attack.AttackName = AttackName;
		AddAttack(Manager, Attack);
	}
};
