#include "Private/CollisionScene.h"

#include "Private/CollisionSceneBody.h"
#include "Private/CollisionShapeGeometry.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "PhysicsEngine/BodySetup.h"

#include <atomic>

DEFINE_LOG_CATEGORY_STATIC(LogCollisionScene, Log, All);

namespace CollisionSceneImpl
{
	FORCEINLINE bool SameShape(const FCollisionShape& A, const FCollisionShape& B)
	{
		return A.ShapeType == B.ShapeType && A.HalfExtentX == B.HalfExtentX && A.HalfExtentY == B.HalfExtentY && A.HalfExtentZ == B.HalfExtentZ;
	}

	FORCEINLINE bool SamePose(const FTransform& A, const FTransform& B)
	{
		return A.GetLocation() == B.GetLocation() && A.GetRotation() == B.GetRotation() && A.GetScale3D() == B.GetScale3D();
	}

	// A primitive without a shape of its own: its body setup, when its simple boxes stand for its
	// collision and one of them is usable.
	const UBodySetup* CompoundSetupOf(UPrimitiveComponent& Component)
	{
		const UBodySetup* Setup = Component.GetBodySetup();
		if (Setup == nullptr || !Setup->UsesSimpleShapes())
		{
			return nullptr;
		}
		for (const FKBoxElem& Box : Setup->AggGeom.BoxElems)
		{
			if (Box.IsValidBox())
			{
				return Setup;
			}
		}
		return nullptr;
	}

	// A box of the setup in world units: sizes and centre under the body's scale (exact for an
	// unturned box or an even scale; a turned box under an uneven one keeps its own axes' scale).
	void MakePart(const FKBoxElem& Box, const FVector& Scale, FCollisionSceneCompound::FPart& OutPart)
	{
		const FVector Size = FVector(Box.X, Box.Y, Box.Z) * Scale.GetAbs();
		OutPart.Shape = FCollisionShape::MakeBox(Size * 0.5f);
		OutPart.Local = FTransform(Box.Rotation.Quaternion(), Box.Center * Scale);
	}

	// Scenes are told apart by an id, not their address, which a later scene may reuse.
	uint64 NextSceneId()
	{
		static std::atomic<uint64> Next{1};
		return Next++;
	}
}

using namespace CollisionSceneImpl;


FCollisionScene::FCollisionScene()
	: Bullet(MakeUnique<FCollisionSceneBulletWorld>())
	, SceneId(NextSceneId())
{
}

FCollisionScene::~FCollisionScene()
{
	for (const TPair<const UPrimitiveComponent*, FBody*>& Pair : Bodies)
	{
		if (Pair.Value->bInWorld && !Pair.Value->bPending)
		{
			WorldOf(*Pair.Value).World.removeCollisionObject(&Pair.Value->Object);
		}
		delete Pair.Value;
	}
}

namespace CollisionSceneImpl
{
	template <typename ShapeType, typename... ArgTypes>
	ShapeType* NewShape(void* Memory, ArgTypes&&... Args)
	{
		static_assert(sizeof(ShapeType) <= FCollisionScene::ShapeMemorySize, "a query shape outgrew its in-place memory");
		return Memory != nullptr ? new (Memory) ShapeType(Forward<ArgTypes>(Args)...) : new ShapeType(Forward<ArgTypes>(Args)...);
	}
}

btCollisionShape* FCollisionScene::CreateShape(const FCollisionShape& Shape, void* Memory)
{
	switch (Shape.ShapeType)
	{
	case ECollisionShape::Sphere:
		return NewShape<btSphereShape>(Memory, Shape.GetSphereRadius());
	case ECollisionShape::Capsule:
		// Bullet's height is the cylinder between the caps.
		return NewShape<btCapsuleShapeZ>(Memory, Shape.GetCapsuleRadius(), 2.f * Shape.GetCapsuleAxisHalfLength());
	case ECollisionShape::Box:
	{
		btBoxShape* Box = NewShape<btBoxShape>(Memory, ToBt(Shape.GetBox()));
		// The box keeps its size with any margin; a margin larger than the box would not.
		const float Smallest = FMath::Min3(Shape.HalfExtentX, Shape.HalfExtentY, Shape.HalfExtentZ);
		if (Smallest < Box->getMargin())
		{
			Box->setMargin(Smallest);
			Box->setImplicitShapeDimensions(ToBt(Shape.GetBox()) - btVector3(Smallest, Smallest, Smallest));
		}
		return Box;
	}
	default:
		return nullptr;
	}
}

void FCollisionScene::UpdateBody(UPrimitiveComponent* Component, uint64 Order)
{
	// Without query collision there is no body, whatever the shape (attached meshes moving along).
	if (!Component->IsQueryCollisionEnabled())
	{
		RemoveBody(Component);
		return;
	}
	const FCollisionShape Shape = Component->GetCollisionShape();
	const UBodySetup* Boxes = Shape.IsLine() ? CompoundSetupOf(*Component) : nullptr;
	const FTransform Pose = Component->GetComponentTransform();
	FBody** Found = Bodies.Find(Component);
	// A body's shape passed the checks when it was made: the usual refresh (a move) keeps it.
	const bool bSameShape = Boxes == nullptr && Found != nullptr && (*Found)->Shape && !(*Found)->Compound && SameShape((*Found)->ShapeDesc, Shape);
	if (Boxes == nullptr && !bSameShape && (Shape.IsLine() || !Shape.IsValidShape() || Shape.IsNearlyZero()))
	{
		if (Found != nullptr)
		{
			RemoveBody(Component);
		}
		return;
	}
	if (Pose.GetLocation().ContainsNaN() || Pose.GetRotation().ContainsNaN())
	{
		UE_LOG(LogCollisionScene, Warning, TEXT("%s has a non-finite transform; its collision keeps its last pose"), *Component->GetName());
		return;
	}
	FBody* Body = Found ? *Found : nullptr;
	const bool bNew = Body == nullptr;
	if (bNew)
	{
		Body = new FBody();
		Body->Object.setUserPointer(Body);
		Body->Component = Component;
		Body->ComponentId = (uint32)Component->GetUniqueID();
		Bodies.Add(Component, Body);
	}
	const uint32 ActorId = Component->GetOwner() ? (uint32)Component->GetOwner()->GetUniqueID() : 0;
	const ECollisionChannel ObjectType = Component->GetCollisionObjectType();
	const FCollisionResponseContainer& Responses = Component->GetCollisionResponseToChannels();
	const bool bFilterChanged = bNew || Body->ObjectType != ObjectType || Body->Responses != Responses;
	if (bFilterChanged)
	{
		// A body changing worlds leaves the one it was in, counted under its old object type.
		if (Body->bInWorld)
		{
			RemoveFromWorld(*Body);
		}
		Body->bSetApart = IsSetApartBody(ObjectType, Responses);
		Body->bVolume = !Body->bSetApart && IsVolumeBody(Responses);
	}
	const bool bShapeChanged = Boxes != nullptr ? UpdateCompound(*Body, *Boxes, Pose.GetScale3D()) : !bSameShape;
	// Bodies are refreshed more often than they change; only a change makes answers stale.
	if (bFilterChanged || Body->ActorId != ActorId || Body->Order != Order || !SamePose(Body->Pose, Pose) || bShapeChanged)
	{
		NoteChange(*Body);
	}
	Body->ActorId = ActorId;
	Body->Order = Order;
	Body->ObjectType = ObjectType;
	Body->Responses = Responses;
	if (bFilterChanged)
	{
		Body->Answers = AnswersOf(*Body);
	}
	Body->Pose = Pose;
	Body->bUprightCapsule = Shape.IsCapsule() && IsUprightRotation(Pose.GetRotation());
	if (Boxes == nullptr && !bSameShape)
	{
		if (Body->bInWorld)
		{
			RemoveFromWorld(*Body);
		}
		Body->ShapeDesc = Shape;
		Body->Shape.Reset(CreateShape(Shape));
		Body->Compound.Reset();
		Body->Object.setCollisionShape(Body->Shape.Get());
	}
	Body->Object.setWorldTransform(MakeBtTransform(Pose.GetRotation(), Pose.GetLocation()));
	if (!Body->bInWorld)
	{
		AddToWorld(*Body);
	}
	else if (!Body->bPending)
	{
		WorldOf(*Body).UpdateBounds(Body->Object, Body->ShapeDesc);
	}
}

bool FCollisionScene::UpdateCompound(FBody& Body, const UBodySetup& Setup, const FVector& Scale)
{
	const TArray<FKBoxElem>& Boxes = Setup.AggGeom.BoxElems;
	int32 NumValid = 0;
	for (const FKBoxElem& Box : Boxes)
	{
		NumValid += Box.IsValidBox() ? 1 : 0;
	}
	bool bChanged = true;
	if (!Body.Compound || Body.Compound->Parts.Num() != NumValid)
	{
		RebuildCompound(Body, Setup, Scale, NumValid);
	}
	else
	{
		// The same number of boxes: each changed one is rebuilt where it is and moved in the
		// compound's tree, with no new body, shape or memory.
		FCollisionSceneCompound& Compound = *Body.Compound;
		btCompoundShape& CompoundShape = static_cast<btCompoundShape&>(*Body.Shape);
		bChanged = false;
		int32 Index = 0;
		for (const FKBoxElem& Box : Boxes)
		{
			if (!Box.IsValidBox())
			{
				continue;
			}
			FCollisionSceneCompound::FPart Made;
			MakePart(Box, Scale, Made);
			FCollisionSceneCompound::FPart& Kept = Compound.Parts[Index];
			const bool bNewSize = !SameShape(Kept.Shape, Made.Shape);
			if (bNewSize || !SamePose(Kept.Local, Made.Local))
			{
				if (bNewSize)
				{
					Compound.PartShape(Index)->~btCollisionShape();
					CreateShape(Made.Shape, Compound.Memory[Index].Bytes);
				}
				Kept = Made;
				CompoundShape.updateChildTransform(Index, MakeBtTransform(Made.Local.GetRotation(), Made.Local.GetLocation()), false);
				bChanged = true;
			}
			++Index;
		}
		if (bChanged)
		{
			CompoundShape.recalculateLocalAabb();
		}
	}
	const int32 NumRefused = Boxes.Num() - NumValid;
	if (NumRefused != Body.Compound->NumRefused && NumRefused > 0)
	{
		UE_LOG(LogCollisionScene, Warning, TEXT("%s: %d of its %d collision boxes have a negative or non-finite size and are left out"),
			*Body.Component->GetName(), NumRefused, Boxes.Num());
	}
	Body.Compound->NumRefused = NumRefused;
	return bChanged;
}

void FCollisionScene::RebuildCompound(FBody& Body, const UBodySetup& Setup, const FVector& Scale, int32 NumValid)
{
	if (Body.bInWorld)
	{
		RemoveFromWorld(Body);
	}
	const int32 NumRefused = Body.Compound ? Body.Compound->NumRefused : 0;
	TUniquePtr<FCollisionSceneCompound> Compound = MakeUnique<FCollisionSceneCompound>();
	Compound->NumRefused = NumRefused;
	Compound->Parts.Reserve(NumValid);
	Compound->Memory.reset(new FCollisionSceneCompound::FPartMemory[NumValid]);
	btCompoundShape* CompoundShape = new btCompoundShape(true, NumValid);
	for (const FKBoxElem& Box : Setup.AggGeom.BoxElems)
	{
		if (!Box.IsValidBox())
		{
			continue;
		}
		FCollisionSceneCompound::FPart& Part = Compound->Parts.AddDefaulted_GetRef();
		MakePart(Box, Scale, Part);
		btCollisionShape* PartShape = CreateShape(Part.Shape, Compound->Memory[Compound->NumBuilt].Bytes);
		++Compound->NumBuilt;
		CompoundShape->addChildShape(MakeBtTransform(Part.Local.GetRotation(), Part.Local.GetLocation()), PartShape);
	}
	// The old compound goes after the shape that points at its boxes.
	Body.ShapeDesc = FCollisionShape();
	Body.Shape.Reset(CompoundShape);
	Body.Compound = MoveTemp(Compound);
	Body.Object.setCollisionShape(CompoundShape);
}

int32 FCollisionScene::NumCompoundParts(const UPrimitiveComponent* Component) const
{
	FBody* const* Found = Bodies.Find(Component);
	return Found != nullptr && (*Found)->Compound ? (*Found)->Compound->Parts.Num() : 0;
}

FVector CollisionSceneImpl::ClosestBodyPoint(const FBody& Body, const FVector& Point, bool& bOutInside)
{
	if (!Body.Compound)
	{
		return Body.Pose.TransformPositionNoScale(ClosestLocalPoint(Body.ShapeDesc, Body.Pose.InverseTransformPositionNoScale(Point), bOutInside));
	}
	const FTransform Placement(Body.Pose.GetRotation(), Body.Pose.GetLocation());
	bOutInside = false;
	FVector Best = Point;
	float BestDistanceSq = BIG_NUMBER;
	for (const FCollisionSceneCompound::FPart& Part : Body.Compound->Parts)
	{
		const FTransform PartPose = Part.Local * Placement;
		bool bInside = false;
		const FVector OnPart = PartPose.TransformPositionNoScale(ClosestLocalPoint(Part.Shape, PartPose.InverseTransformPositionNoScale(Point), bInside));
		if (bInside)
		{
			bOutInside = true;
			return Point;
		}
		const float DistanceSq = FVector::DistSquared(Point, OnPart);
		if (DistanceSq < BestDistanceSq)
		{
			BestDistanceSq = DistanceSq;
			Best = OnPart;
		}
	}
	return Best;
}

void FCollisionScene::EndFrame()
{
	// The broadphase's own frame step without its pair search (deferred, so it would walk both
	// trees against each other): it rebalances its trees a little and moves the bodies that did
	// not move since the last step into its tree of resting ones.
	FCollisionSceneBulletWorld* Worlds[MaxWorlds];
	for (int32 Index = 0, Num = GetWorlds(nullptr, Worlds); Index < Num; ++Index)
	{
		FCollisionSceneBroadphase& Broadphase = Worlds[Index]->Broadphase;
		const int32 MovingBefore = Broadphase.m_sets[0].m_leaves;
		Broadphase.Step(&Worlds[Index]->Dispatcher);
		RebalanceRestingTree(*Worlds[Index], MovingBefore - Broadphase.m_sets[0].m_leaves);
	}
}

void FCollisionScene::RemoveBody(const UPrimitiveComponent* Component)
{
	FBody* Body = nullptr;
	if (!Bodies.RemoveAndCopyValue(Component, Body))
	{
		return;
	}
	if (Body->bInWorld)
	{
		RemoveFromWorld(*Body);
	}
	delete Body;
	++Generation;
}

void FCollisionScene::MarkBodyChanged(const UPrimitiveComponent* Component)
{
	if (FBody** Found = Bodies.Find(Component))
	{
		NoteChange(**Found);
	}
}

void FCollisionScene::NoteChange(FBody& Body)
{
	Body.ChangedAt = ++Generation;
}
