#pragma once

#include "CoreMinimal.h"
#include "CollisionShape.h"
#include "Engine/EngineTypes.h"

class FCollisionScene;
class UPrimitiveComponent;

/**
 * The last body update handed to a collision scene, so that the very same update asked again
 * right after it can be left out: a character's moves blocked where they start ask the scene to
 * put its capsule where it already is, several times a push.
 *
 * Such a repeat changes nothing only while nothing else reached any scene in between: the body
 * then keeps its pose, shape and filter, and its broadphase proxy stays in the moving set, at the
 * head of the current stage's list, with the same box (an update of another body, a removal or
 * the scene's frame step would reorder or move the proxies, and a repeat would then move this one
 * again). So every body update goes through NoteUpdate, and every removal and frame step through
 * Forget: a call counter tells whether the remembered update was the last call to any scene.
 *
 * Game thread only, like the scenes themselves.
 */
class ENGINE_API FSceneBodyUpdateRecord
{
public:
	// Whether updating Component's body in Scene now would repeat the last update exactly.
	static bool IsRepeat(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene)
	{
		return RememberedAt == Calls && Component == &InComponent && IsSameAsRemembered(InComponent, Scene);
	}
	// Component's body was just updated in Scene from its present state. Only a component moving
	// inside a movement scope is remembered: its moves are what repeat, and remembering costs.
	static void NoteUpdate(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene);
	// Something else reached a scene (a removal, a frame step): no update repeats one before it.
	static void Forget() { ++Calls; }
	// Tests compare answers with repeats left out and with every update made.
	static void SetRepeatsLeftOut(bool bLeaveOut);
	static uint64 CountLeftOut() { return NumLeftOut; }

private:
	static bool IsSameAsRemembered(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene);

	// Body updates, removals and frame steps so far: the remembered update is the last call to
	// any scene only while this has not moved on.
	static uint64 Calls;
	static uint64 RememberedAt;
	static const UPrimitiveComponent* Component;
	static bool bLeaveOutRepeats;
	static uint64 NumLeftOut;

	// What the scene read of the component for its body, all of it.
	static uint64 SceneId;
	static FTransform Pose;
	static FCollisionShape Shape;
	static FCollisionResponseContainer Responses;
	static uint64 Order;
	static uint32 ActorId;
	static ECollisionChannel ObjectType;
	static bool bQueryEnabled;
};
