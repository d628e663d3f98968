// The collision scene's worlds: the main one, and one set apart for bodies that only their own
// object type's queries can touch (characters' soft-collision shapes), which the other queries
// never walk.
#include "Private/CollisionScene.h"

#include "Private/CollisionSceneBody.h"

// A body that no channel but its own object type gets a response from.
bool FCollisionScene::IsSetApartBody(ECollisionChannel ObjectType, const FCollisionResponseContainer& Responses)
{
	if (int32(ObjectType) >= 32)
	{
		return false;
	}
	for (int32 Channel = 0; Channel < ECC_MAX; ++Channel)
	{
		if (Channel != int32(ObjectType) && Responses.GetResponse(ECollisionChannel(Channel)) != ECR_Ignore)
		{
			return false;
		}
	}
	return true;
}

FCollisionSceneBulletWorld& FCollisionScene::WorldOf(const FBody& Body) const
{
	return Body.bSetApart ? *SetApart : *Bullet;
}

void FCollisionScene::AddToWorld(FBody& Body)
{
	if (Body.bSetApart)
	{
		if (!SetApart)
		{
			SetApart = MakeUnique<FCollisionSceneBulletWorld>();
		}
		++NumSetApart[Body.ObjectType];
		SetApartTypes |= uint64(1) << Body.ObjectType;
	}
	WorldOf(Body).World.addCollisionObject(&Body.Object);
	Body.bInWorld = true;
}

void FCollisionScene::RemoveFromWorld(FBody& Body)
{
	WorldOf(Body).World.removeCollisionObject(&Body.Object);
	Body.bInWorld = false;
	if (Body.bSetApart && --NumSetApart[Body.ObjectType] == 0)
	{
		SetApartTypes &= ~(uint64(1) << Body.ObjectType);
	}
}

int32 FCollisionScene::GetWorlds(const FCollisionSceneFilter* Filter, FCollisionSceneBulletWorld* OutWorlds[2]) const
{
	OutWorlds[0] = Bullet.Get();
	if (SetApartTypes == 0)
	{
		return 1;
	}
	// A set-apart body of type T answers an object query for T, or a query on channel T that
	// does not ignore T; anything else it ignores.
	const bool bMayTouch = Filter == nullptr
		|| (Filter->ObjectTypes != 0 ? (uint64(uint32(Filter->ObjectTypes)) & SetApartTypes) != 0
									 : (SetApartTypes & (uint64(1) << Filter->Channel)) != 0 && Filter->QueryResponses.GetResponse(Filter->Channel) != ECR_Ignore);
	OutWorlds[1] = SetApart.Get();
	return bMayTouch ? 2 : 1;
}
