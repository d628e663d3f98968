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

bool FCollisionScene::IsVolumeBody(const FCollisionResponseContainer& Responses)
{
	for (int32 Channel = 0; Channel < ECC_MAX; ++Channel)
	{
		if (Responses.GetResponse(ECollisionChannel(Channel)) == ECR_Block)
		{
			return false;
		}
	}
	return true;
}

FCollisionSceneBulletWorld& FCollisionScene::WorldOf(const FBody& Body) const
{
	return Body.bSetApart ? *SetApart : (Body.bVolume ? *Volumes : *Bullet);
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
	else if (Body.bVolume)
	{
		if (!Volumes)
		{
			Volumes = MakeUnique<FCollisionSceneBulletWorld>();
		}
		++NumVolumes;
		++NumVolumesOfType[Body.ObjectType];
		VolumeTypes |= uint64(1) << Body.ObjectType;
	}
	else
	{
		CountMainBody(Body, 1);
	}
	Body.bInWorld = true;
	if (BatchDepth > 0)
	{
		Body.bPending = true;
		PendingBodies.Add(&Body);
		return;
	}
	WorldOf(Body).World.addCollisionObject(&Body.Object);
}

void FCollisionScene::RemoveFromWorld(FBody& Body)
{
	if (Body.bPending)
	{
		PendingBodies.RemoveSingle(&Body);
		Body.bPending = false;
	}
	else
	{
		WorldOf(Body).World.removeCollisionObject(&Body.Object);
	}
	Body.bInWorld = false;
	if (Body.bSetApart && --NumSetApart[Body.ObjectType] == 0)
	{
		SetApartTypes &= ~(uint64(1) << Body.ObjectType);
	}
	if (Body.bVolume)
	{
		--NumVolumes;
		if (--NumVolumesOfType[Body.ObjectType] == 0)
		{
			VolumeTypes &= ~(uint64(1) << Body.ObjectType);
		}
	}
	if (!Body.bSetApart && !Body.bVolume)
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
