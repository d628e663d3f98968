// A scene body's broadphase box is refreshed by the scene itself rather than through the world's
// own refresh: two worlds holding the same bodies, one refreshed each way, must keep the same
// boxes, the same resting and moving sets and the same walk order after every move, for every
// body shape, pose and place, through the frame steps that set resting bodies apart.
#include "Math/RandomStream.h"
#include "Private/CollisionScene.h"
#include "Private/CollisionSceneBody.h"

#include <btBulletCollisionCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

// Named: the tests of a folder are built as one source.
namespace CollisionBodyBoundsTestsImpl
{
	struct FBodyCase
	{
		FCollisionShape Shape;
		// A body that is not static: the world refuses it a box past its size limit.
		bool bMoving = false;
	};

	struct FTwinWorld
	{
		// The world goes first: it lets go of its bodies' proxies.
		std::vector<std::unique_ptr<btCollisionShape>> Shapes;
		std::vector<std::unique_ptr<btCollisionObject>> Objects;
		FCollisionSceneBulletWorld World;

		void Add(const FBodyCase& Case, int32 Index)
		{
			Shapes.emplace_back(FCollisionScene::CreateShape(Case.Shape));
			Objects.emplace_back(new btCollisionObject());
			btCollisionObject& Object = *Objects.back();
			Object.setCollisionShape(Shapes.back().get());
			Object.setUserIndex(Index);
			if (Case.bMoving)
			{
				Object.setCollisionFlags(0);
			}
			World.World.addCollisionObject(&Object);
		}

		void FrameStep()
		{
			World.Broadphase.m_deferedcollide = false;
			World.Broadphase.collide(&World.Dispatcher);
			World.Broadphase.m_deferedcollide = true;
		}

		// The bodies a box meets, in the broadphase's visit order.
		std::vector<int32> Visits(const btVector3& Min, const btVector3& Max)
		{
			struct FCollect : btBroadphaseAabbCallback
			{
				std::vector<int32> Indices;
				bool process(const btBroadphaseProxy* Proxy) override
				{
					Indices.push_back(static_cast<const btCollisionObject*>(Proxy->m_clientObject)->getUserIndex());
					return true;
				}
			} Collect;
			World.Broadphase.aabbTest(Min, Max, Collect);
			return Collect.Indices;
		}
	};

	bool SameFloats(const btVector3& A, const btVector3& B) { return std::memcmp(&A.x(), &B.x(), 3 * sizeof(btScalar)) == 0; }

	btTransform RandomPose(FRandomStream& Random, int32 Step)
	{
		const float Reach = Step % 3 == 0 ? 300.f : 30000.f;
		const btVector3 Origin(Random.FRandRange(-Reach, Reach), Random.FRandRange(-Reach, Reach), Random.FRandRange(-Reach, Reach));
		switch (Step % 4)
		{
		case 0:
			return btTransform(btMatrix3x3::getIdentity(), Origin);
		case 1:
			return btTransform(btQuaternion(btVector3(0.f, 0.f, 1.f), Random.FRandRange(-3.2f, 3.2f)), Origin);
		default:
			return btTransform(btQuaternion(Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f)).normalized(), Origin);
		}
	}
}

TEST(CollisionBodyBoundsTests, ABodysRefreshedBoxIsTheWorldsOwnThroughMovesAndFrameSteps)
{
	using namespace CollisionBodyBoundsTestsImpl;
	const FBodyCase Cases[] = {
		{FCollisionShape::MakeCapsule(42.f, 90.f)},
		{FCollisionShape::MakeCapsule(34.f, 88.f)},
		{FCollisionShape::MakeCapsule(0.01f, 0.01f)},
		{FCollisionShape::MakeCapsule(12.5f, 300.f), true},
		{FCollisionShape::MakeSphere(7.25f)},
		{FCollisionShape::MakeBox(FVector(30.f, 0.02f, 12.5f))},
		// Past the world's size limit: kept static (a floor), and moving (refused).
		{FCollisionShape::MakeBox(FVector(600000.f, 600000.f, 10.f))},
		{FCollisionShape::MakeBox(FVector(600000.f, 600000.f, 10.f)), true},
	};
	constexpr int32 NumCases = UE_ARRAY_COUNT(Cases);
	FTwinWorld Library;
	FTwinWorld Scene;
	for (int32 Index = 0; Index < NumCases; ++Index)
	{
		Library.Add(Cases[Index], Index);
		Scene.Add(Cases[Index], Index);
	}

	FRandomStream Random(76);
	const btVector3 Everywhere(1e9f, 1e9f, 1e9f);
	for (int32 Step = 0; Step < 6000; ++Step)
	{
		// Mostly small moves of the same few bodies, as a crowd makes, and now and then a jump.
		const int32 Index = Step % 5 == 0 ? Random.RandHelper(NumCases) : Random.RandHelper(4);
		btCollisionObject& LibraryObject = *Library.Objects[Index];
		btCollisionObject& SceneObject = *Scene.Objects[Index];
		btTransform Pose = RandomPose(Random, Step);
		if (Step % 5 != 0)
		{
			Pose = LibraryObject.getWorldTransform();
			Pose.getOrigin() += btVector3(Random.FRandRange(-2.f, 2.f), Random.FRandRange(-2.f, 2.f), Step % 7 == 0 ? 0.f : Random.FRandRange(-0.5f, 0.5f));
		}
		LibraryObject.setWorldTransform(Pose);
		SceneObject.setWorldTransform(Pose);
		Library.World.World.updateSingleAabb(&LibraryObject);
		Scene.World.UpdateBounds(SceneObject, Cases[Index].Shape);

		const btBroadphaseProxy& LibraryProxy = *LibraryObject.getBroadphaseHandle();
		const btBroadphaseProxy& SceneProxy = *SceneObject.getBroadphaseHandle();
		ASSERT_TRUE(SameFloats(LibraryProxy.m_aabbMin, SceneProxy.m_aabbMin) && SameFloats(LibraryProxy.m_aabbMax, SceneProxy.m_aabbMax))
			<< "body " << Index << ", step " << Step;
		ASSERT_EQ(LibraryObject.getActivationState(), SceneObject.getActivationState()) << "body " << Index << ", step " << Step;
		if (Step % 50 == 49)
		{
			Library.FrameStep();
			Scene.FrameStep();
		}
		if (Step % 10 == 0)
		{
			ASSERT_EQ(Library.Visits(-Everywhere, Everywhere), Scene.Visits(-Everywhere, Everywhere)) << "step " << Step;
			const btVector3 Near = Pose.getOrigin();
			const btVector3 Reach(150.f, 150.f, 150.f);
			ASSERT_EQ(Library.Visits(Near - Reach, Near + Reach), Scene.Visits(Near - Reach, Near + Reach)) << "step " << Step;
		}
	}
	// The refused body stays where it was first put and is no longer simulated.
	EXPECT_EQ(Scene.Objects[NumCases - 1]->getActivationState(), DISABLE_SIMULATION);
}
