/*
 * Keeps a snapshot of one component's last body update and tells whether a new update would repeat
 * it bit for bit. NoteUpdate in the header leads to Remember, which fills the static fields;
 * IsRepeat leads to IsSameAsRemembered, which compares them with the component's present state.
 * Hot.Component is the key to the snapshot: while it is null, the other fields are stale and go
 * unread.
 */
#include "Private/SceneBodyUpdateRecord.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "Private/CollisionScene.h"

#include <cstring>

namespace SceneBodyUpdateRecordImpl
{
	// Bit for bit: a value equal but for the sign of a zero would give the library another box.
	template <typename T>
	bool SameBits(const T& A, const T& B)
	{
		// Unlike ==, this also finds two NaNs with the same bits equal, so IsSameAsRemembered has
		// to test for NaN itself.
		return std::memcmp(&A, &B, sizeof(T)) == 0;
	}

	uint32 ActorIdOf(const UPrimitiveComponent& Component)
	{
		const AActor* Owner = Component.GetOwner();
		// 0 stands for a component without an owner.
		return Owner != nullptr ? (uint32)Owner->GetUniqueID() : 0;
	}
}

using namespace SceneBodyUpdateRecordImpl;

FSceneBodyUpdateRecord::FHot FSceneBodyUpdateRecord::Hot;
uint64 FSceneBodyUpdateRecord::NumLeftOut = 0;
uint64 FSceneBodyUpdateRecord::SceneId = 0;
FTransform FSceneBodyUpdateRecord::Pose;
FCollisionShape FSceneBodyUpdateRecord::Shape;
FCollisionResponseContainer FSceneBodyUpdateRecord::Responses;
uint64 FSceneBodyUpdateRecord::Order = 0;
uint32 FSceneBodyUpdateRecord::ActorId = 0;
ECollisionChannel FSceneBodyUpdateRecord::ObjectType = ECC_WorldStatic;
bool FSceneBodyUpdateRecord::bQueryEnabled = false;

void FSceneBodyUpdateRecord::Remember(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene)
{
	const FScopedMovementUpdate* Scope = InComponent.GetCurrentScopedMovement();
	if (Scope == nullptr || !Scope->IsDeferringUpdates())
	{
		// Clearing the pointer is enough, since IsRepeat tests it before the stale fields are
		// compared.
		Hot.Component = nullptr;
		return;
	}
	Hot.Component = &InComponent;
	SceneId = Scene.GetSceneId();
	Pose = InComponent.GetComponentTransform();
	Shape = InComponent.GetCollisionShape();
	Responses = InComponent.GetCollisionResponseToChannels();
	Order = InComponent.GetCollisionRegistrationOrder();
	ActorId = ActorIdOf(InComponent);
	ObjectType = InComponent.GetCollisionObjectType();
	bQueryEnabled = InComponent.IsQueryCollisionEnabled();
}

void FSceneBodyUpdateRecord::SetRepeatsLeftOut(bool bLeaveOut)
{
	Hot.bLeaveOutRepeats = bLeaveOut;
	// A snapshot taken under the old setting must not match an update made under the new one.
	Forget();
}

bool FSceneBodyUpdateRecord::IsSameAsRemembered(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene)
{
	// The place first: most moves after one of the same component's go somewhere.
	const FTransform& Now = InComponent.GetComponentTransform();
	if (!SameBits(Now.GetLocation(), Pose.GetLocation()) || !SameBits(Now.GetRotation(), Pose.GetRotation()) || !SameBits(Now.GetScale3D(), Pose.GetScale3D())
		|| Scene.GetSceneId() != SceneId)
	{
		return false;
	}
	// A pose the scene refuses it refuses with a warning each time: never left out.
	if (Now.GetLocation().ContainsNaN() || Now.GetRotation().ContainsNaN())
	{
		return false;
	}
	const FCollisionShape NowShape = InComponent.GetCollisionShape();
	const bool bSame = NowShape.ShapeType == Shape.ShapeType && SameBits(NowShape.HalfExtentX, Shape.HalfExtentX) && SameBits(NowShape.HalfExtentY, Shape.HalfExtentY)
		&& SameBits(NowShape.HalfExtentZ, Shape.HalfExtentZ) && InComponent.GetCollisionResponseToChannels() == Responses
		&& InComponent.GetCollisionRegistrationOrder() == Order && ActorIdOf(InComponent) == ActorId && InComponent.GetCollisionObjectType() == ObjectType
		&& InComponent.IsQueryCollisionEnabled() == bQueryEnabled;
	// Counts on each match, so IsRepeat is to be asked once per update: two calls for one repeat
	// add 2.
	NumLeftOut += bSame ? 1 : 0;
	return bSame;
}
