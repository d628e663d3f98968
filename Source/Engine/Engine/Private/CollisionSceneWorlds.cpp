// The collision scene's worlds: the main one, and one set apart for bodies that only their own
// object type's queries can touch (characters' soft-collision shapes), which the other queries
// never walk.
#include "Private/CollisionScene.h"

#include "Private/CollisionQueryShape.h"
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

void FCollisionSceneBulletWorld::UpdateBounds(btCollisionObject& Object, const FCollisionShape& Desc)
{
	btVector3 Min;
	btVector3 Max;
	const btTransform& Pose = Object.getWorldTransform();
	if (Desc.IsCapsule())
	{
		FCollisionQueryShape::CapsuleBounds(Pose.getBasis(), Pose.getOrigin(), Desc.GetCapsuleRadius(), Desc.GetCapsuleAxisHalfLength(), Min, Max);
	}
	else
	{
		Object.getCollisionShape()->getAabb(Pose, Min, Max);
	}
	// Grown by the contact threshold, as the world grows every box it hands the broadphase.
	const btVector3 Threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
	Min -= Threshold;
	Max += Threshold;
	// The world refuses a moving body a box this large (something went wrong) and stops simulating it.
	if (Object.isStaticObject() || (Max - Min).length2() < btScalar(1e12))
	{
		Broadphase.setAabb(Object.getBroadphaseHandle(), Min, Max, &Dispatcher);
	}
	else
	{
		Object.setActivationState(DISABLE_SIMULATION);
	}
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
	else
	{
		CountMainBody(Body, 1);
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
	if (!Body.bSetApart)
	{
		CountMainBody(Body, -1);
	}
}

// Counted with the object type and responses it has in the world: a body changing them leaves
// the world first and comes back with the new ones.
void FCollisionScene::CountMainBody(const FBody& Body, int32 Change)
{
	NumMainOfType[Body.ObjectType] += Change;
	for (int32 Channel = 0; Channel < 32; ++Channel)
	{
		if (Body.Responses.GetResponse(ECollisionChannel(Channel)) != ECR_Ignore)
		{
			NumMainAnswering[Channel] += Change;
		}
	}
}

// A body of no object type the query asks for, or ignoring its channel, it ignores. Inline: every
// query asks it.
inline bool FCollisionScene::MayTouchMainWorld(const FCollisionSceneFilter& Filter) const
{
	if (Filter.ObjectTypes != 0)
	{
		for (int32 Type = 0; Type < ECC_MAX; ++Type)
		{
			// Types past the mask's bits are left to the body's own test.
			if (NumMainOfType[Type] > 0 && (Type >= 32 || (Filter.ObjectTypes & (1 << Type)) != 0))
			{
				return true;
			}
		}
		return false;
	}
	return int32(Filter.Channel) < 0 || int32(Filter.Channel) >= 32 || NumMainAnswering[Filter.Channel] > 0;
}

int32 FCollisionScene::GetWorlds(const FCollisionSceneFilter* Filter, FCollisionSceneBulletWorld* OutWorlds[2]) const
{
	int32 Num = 0;
	if (Filter == nullptr || MayTouchMainWorld(*Filter))
	{
		OutWorlds[Num++] = Bullet.Get();
	}
	if (SetApartTypes == 0)
	{
		return Num;
	}
	// A set-apart body of type T answers an object query for T, or a query on channel T that
	// does not ignore T; anything else it ignores.
	const bool bMayTouch = Filter == nullptr
		|| (Filter->ObjectTypes != 0 ? (uint64(uint32(Filter->ObjectTypes)) & SetApartTypes) != 0
									 : (SetApartTypes & (uint64(1) << Filter->Channel)) != 0 && Filter->QueryResponses.GetResponse(Filter->Channel) != ECR_Ignore);
	if (bMayTouch)
	{
		OutWorlds[Num++] = SetApart.Get();
	}
	return Num;
}
