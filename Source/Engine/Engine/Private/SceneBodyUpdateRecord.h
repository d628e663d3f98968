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
 * Forget: either drops the remembered update unless it remembers this one.
 *
 * Game thread only, like the scenes themselves.
 */
class ENGINE_API FSceneBodyUpdateRecord
{
public:
	// Whether updating Component's body in Scene now would repeat the last update exactly.
	static bool IsRepeat(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene)
	{
		return Hot.Component == &InComponent && IsSameAsRemembered(InComponent, Scene);
	}
	// Component's body was just updated in Scene from its present state. Only a blocked move
	// inside a movement scope is remembered: such moves are what repeat, and remembering costs.
	static void NoteUpdate(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene)
	{
		if (Hot.bBlockedMoveUnderway && Hot.bLeaveOutRepeats)
		{
			Remember(InComponent, Scene);
			return;
		}
		Hot.Component = nullptr;
	}
	// Set about a swept move that something blocked where it starts: the moves that repeat an
	// update follow one (a push into the same neighbour again). Others are not remembered: it costs.
	static void SetBlockedMoveUnderway(bool bUnderway) { Hot.bBlockedMoveUnderway = bUnderway; }
	// Something else reached a scene (a removal, a frame step): no update repeats one before it.
	static void Forget() { Hot.Component = nullptr; }
	// Tests compare answers with repeats left out and with every update made.
	static void SetRepeatsLeftOut(bool bLeaveOut);
	static uint64 CountLeftOut() { return NumLeftOut; }

private:
	static bool IsSameAsRemembered(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene);
	static void Remember(const UPrimitiveComponent& InComponent, const FCollisionScene& Scene);

	// Read on every body update, so kept together.
	struct FHot
	{
		// Whose update was the last call to any scene, if it was remembered; null once anything
		// else reached a scene.
		const UPrimitiveComponent* Component = nullptr;
		bool bBlockedMoveUnderway = false;
		bool bLeaveOutRepeats = true;
	};
	static FHot Hot;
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
