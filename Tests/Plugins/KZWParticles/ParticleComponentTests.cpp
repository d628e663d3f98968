/*
 * Runs the particle plug-in's manager, components and blueprint library in real game worlds and
 * checks what they record instead of what they draw. Effects are driven through a component or the
 * library; components keep their own list of calls, while oneshots, tracked effects and globals
 * land in the event stream that belongs to the world. The manager processes that stream once a
 * frame, so whatever feeds it has to tick earlier. The last test follows notifications the other
 * way, from an effect to its listeners, including those raised on another thread and delivered
 * when the game thread pumps its tasks.
 */
#include "Components/SkeletalMeshComponent.h"
#include "KZWManagerComponent.h"
#include "KZWParticleBlueprintLibrary.h"
#include "KZWParticleComponent.h"
#include "KZWParticleEventStream.h"
#include "KZWResourceManager.h"
#include "Async/GameThreadTasks.h"
#include "ParticleNotifyListener.h"
#include "Support/PresentationTestWorld.h"
#include "UObject/StrongObjectPtr.h"

#include <thread>

// Adds nothing to the base fixture; the separate type gives these tests a suite name of their own.
// Each test starts with a fresh world from SetUp.
class FParticleManagerTest : public FPresentationWorldTest
{
};

TEST_F(FParticleManagerTest, TheManagerIsFoundInItsOwnWorldWhileItPlays)
{
	// A second world that gets no manager, to show that the lookup does not cross from one world
	// to another.
	UWorld* Other = MakeWorld(TEXT("OtherMap"));
	APresentationTestActor* Host = SpawnActor();
	// The resource manager is reached through the manager component, so both lookups give null
	// until one is registered in the world.
	EXPECT_EQ(UKZWManagerComponent::TryGetInstance(Host), nullptr);
	EXPECT_EQ(UKZWResourceManager::GetInstance(Host), nullptr);

	UKZWManagerComponent* Manager = AddComponent<UKZWManagerComponent>(Host);
	EXPECT_EQ(UKZWManagerComponent::TryGetInstance(Host), Manager);
	EXPECT_EQ(UKZWManagerComponent::TryGetInstance(Other), nullptr);
	// The manager works on the stream its world already owns, so callers may use either route to
	// it.
	EXPECT_EQ(Manager->GetManager(), FKZWParticleEventStream::GetGlobal(World));
	EXPECT_NE(UKZWResourceManager::GetInstance(Host), nullptr);

	// Destroying the actor is enough to clear the lookup; it does not wait for garbage collection.
	Host->Destroy();
	EXPECT_EQ(UKZWManagerComponent::TryGetInstance(World), nullptr);
}

TEST_F(FParticleManagerTest, ActorsThatFeedTheStreamTickBeforeTheManagerProcessesIt)
{
	UKZWManagerComponent* Manager = AddComponent<UKZWManagerComponent>(SpawnActor());
	FKZWParticleEventStream* Stream = FKZWParticleEventStream::GetGlobal(World);
	// Tracked arguments are not logged by default, and without this the log could not show the
	// order in which they arrived.
	Stream->SetLogsTrackedArgs(true);
	const uint32 Live = Stream->SpawnTracked(TEXT("Bullet"), World);
	// Spawned after the manager, so without the prerequisite it would tick after it.
	APresentationTestActor* Feeder = SpawnActor();
	// The hook stands for gameplay code that moves a bullet: one argument call in each tick of the
	// feeder.
	Feeder->OnTickHook = [Stream, Live](APresentationTestActor&) { Stream->SetSpawnTrackedArg(Live, TEXT("pos"), FVector(1.f, 0.f, 0.f)); };
	Manager->AddTickPrerequisiteActor(Feeder);
	// Taken after the set-up, so that the spawn above is not counted among the calls of the
	// frames.
	const int32 Before = Stream->GetCallLog().Num();

	// Two frames give four calls, an argument and then a ProcessFrame in each. With the order
	// reversed, entry Before would be the ProcessFrame.
	Step(0.1f, 2);

	const TRecordedCalls<FKZWParticleStreamCall>& Log = Stream->GetCallLog();
	ASSERT_EQ(Log.Num(), Before + 4);
	EXPECT_EQ(Log[Before].Kind, EKZWParticleStreamCallKind::TrackedArg);
	EXPECT_EQ(Log[Before + 1].Kind, EKZWParticleStreamCallKind::ProcessFrame);
	EXPECT_EQ(Log[Before + 2].Kind, EKZWParticleStreamCallKind::TrackedArg);
	EXPECT_EQ(Log[Before + 3].Kind, EKZWParticleStreamCallKind::ProcessFrame);
	EXPECT_EQ(Stream->GetNumProcessedFrames(), 2);
}

TEST_F(FParticleManagerTest, PreloadsHoldTheirEffectUntilEveryHandleIsReleased)
{
	UKZWManagerComponent* Manager = AddComponent<UKZWManagerComponent>(SpawnActor());
	// Two handles on one effect are two separate holds: releasing the first leaves the effect
	// preloaded, and releasing the second lets it go.
	FKZWEffectPreloadHandle First = Manager->PreloadEffect(TEXT("Death.Burst"));
	FKZWEffectPreloadHandle Second = Manager->PreloadEffect(TEXT("Death.Burst"));
	// No name means nothing to hold, which the caller sees as an invalid handle.
	EXPECT_FALSE(Manager->PreloadEffect(NAME_None).IsValid());
	EXPECT_TRUE(Manager->IsEffectPreloaded(TEXT("Death.Burst")));
	First.Release();
	EXPECT_TRUE(Manager->IsEffectPreloaded(TEXT("Death.Burst")));
	Second.Release();
	EXPECT_FALSE(Manager->IsEffectPreloaded(TEXT("Death.Burst")));
}

TEST_F(FParticleManagerTest, MeshResourcesAndTheComponentsThatUseTheMesh)
{
	APresentationTestActor* Host = SpawnActor();
	UKZWManagerComponent* Manager = AddComponent<UKZWManagerComponent>(Host);
	USkeletalMeshComponent* Mesh = AddComponent<USkeletalMeshComponent>(Host);
	UKZWResourceManager* Resources = Manager->GetResourceManager();
	// The handle stands for this one registration, not for the name, and is needed to take the
	// registration back.
	const FKZWResourceHandle Handle = Resources->RegisterSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh"), Mesh);
	ASSERT_TRUE(Handle.IsValid());
	EXPECT_EQ(Resources->FindSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh")), Mesh);
	// A newer registration under the name makes the old handle stale.
	const FKZWResourceHandle Newer = Resources->RegisterSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh"), Mesh);
	// The refused call must leave the newer registration in place; the next line can succeed just
	// because it does.
	EXPECT_FALSE(Resources->UnregisterSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh"), Handle));
	EXPECT_TRUE(Resources->UnregisterSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh"), Newer));
	EXPECT_EQ(Resources->FindSkeletalMeshResource(TEXT("G_PlayerSkeletalMesh")), nullptr);

	UKZWParticleComponent* UsesMesh = AddComponent<UKZWParticleComponent>(Host);
	UKZWParticleComponent* Other = AddComponent<UKZWParticleComponent>(Host);
	// The registration was removed above, so the manager can find this component through its own
	// binding to the mesh alone. Other has no binding and serves as the control.
	UsesMesh->SetSkeletalMeshComponent(TEXT("PlayerSkeletalMesh"), Mesh);
	// Both components run before the manager acts, so a difference afterwards comes from the mesh
	// and not from their starting state.
	UsesMesh->Activate();
	Other->Activate();
	// A refresh restarts the effects that use the mesh, which shows as one reset on UsesMesh and
	// none on Other.
	Manager->RefreshSkeletalMeshOfComponentsUsingMesh(Mesh);
	EXPECT_EQ(UsesMesh->GetNumResets(), 1);
	EXPECT_EQ(Other->GetNumResets(), 0);
	Manager->DeactivateComponentsUsingMesh(Mesh);
	EXPECT_FALSE(UsesMesh->IsActive());
	EXPECT_TRUE(Other->IsActive());
}

// Empty like the manager fixture: it names the suite for tests that need no manager.
class FParticleComponentTest : public FPresentationWorldTest
{
};

TEST_F(FParticleComponentTest, KeepsTypedParametersAndTheScriptOfCalls)
{
	APresentationTestActor* Host = SpawnActor();
	UKZWParticleComponent* Effect = AddComponent<UKZWParticleComponent>(Host);
	USkeletalMeshComponent* Mesh = AddComponent<USkeletalMeshComponent>(Host);
	Effect->SetEffectName(TEXT("Player.Teleport.Spawner"));
	Effect->SetFloatParameter(TEXT("phase"), 0.5f);
	Effect->SetIntParameter(TEXT("type"), 3);
	Effect->SetVectorParameter(TEXT("vacuum_center"), FVector(1.f, 2.f, 3.f));
	Effect->SetColorParameter(TEXT("color"), FLinearColor(1.f, 0.5f, 0.25f, 1.f));
	Effect->SetSkeletalMeshComponent(TEXT("PlayerSkeletalMesh"), Mesh);
	// The second value for "phase" replaces the first one among the parameters, yet it is a call
	// of its own in the recording.
	Effect->SetFloatParameter(TEXT("phase"), 1.f);
	Effect->Activate(true);
	Effect->Activate(false);
	Effect->Deactivate();

	EXPECT_EQ(Effect->FindParameter(TEXT("phase"))->GetFloat(), 1.f);
	EXPECT_EQ(Effect->FindParameter(TEXT("type"))->Int, 3);
	EXPECT_EQ(Effect->FindParameter(TEXT("vacuum_center"))->GetVector(), FVector(1.f, 2.f, 3.f));
	// A colour is kept as a four-part vector in the order red, green, blue, alpha.
	EXPECT_EQ(Effect->FindParameter(TEXT("color"))->Value, FVector4(1.f, 0.5f, 0.25f, 1.f));
	EXPECT_EQ(Effect->FindSkeletalMeshComponent(TEXT("PlayerSkeletalMesh")), Mesh);
	EXPECT_EQ(Effect->FindParameter(TEXT("missing")), nullptr);
	// The second activation found the effect running: asked for, but it started nothing.
	EXPECT_EQ(Effect->GetNumActivations(), 1);
	// One name, six parameter or mesh calls, two activations and one deactivation make ten, so the
	// first activation is at index 7.
	EXPECT_EQ(Effect->GetCalls().Num(), 10);
	EXPECT_EQ(Effect->GetCalls()[7].Kind, EKZWParticleComponentCallKind::Activate);
	// The recorded value is the flag passed to Activate, here true.
	EXPECT_EQ(Effect->GetCalls()[7].Value.Int, 1);
	EXPECT_EQ(Effect->GetCalls().Last().Kind, EKZWParticleComponentCallKind::Deactivate);
	Effect->ClearRecording();
	EXPECT_TRUE(Effect->GetCalls().IsEmpty());
}

// Names are names: another casing is the same input, and an effect told more inputs than usual
// (past the room kept inside the component) keeps every one, each with its latest value.
TEST_F(FParticleComponentTest, ParametersAreFoundByNameWhateverTheirNumberOrCasing)
{
	APresentationTestActor* Host = SpawnActor();
	UKZWParticleComponent* Effect = AddComponent<UKZWParticleComponent>(Host);
	USkeletalMeshComponent* Body = AddComponent<USkeletalMeshComponent>(Host);
	USkeletalMeshComponent* Suit = AddComponent<USkeletalMeshComponent>(Host);
	constexpr int32 NumInputs = 40;
	// The first round stores 0 to 39 in lower case and the second 100 to 139 in upper case. Input
	// 7 is thus set to 7 and then to 107, and must end as one parameter holding 107.
	for (int32 Round = 0; Round < 2; ++Round)
	{
		for (int32 Index = 0; Index < NumInputs; ++Index)
		{
			Effect->SetIntParameter(*FString::Printf(Round == 0 ? TEXT("input_%d") : TEXT("INPUT_%d"), Index), Round * 100 + Index);
		}
	}
	Effect->SetSkeletalMeshComponent(TEXT("owner_mesh"), Body);
	Effect->SetSkeletalMeshComponent(TEXT("second_mesh"), Body);
	Effect->SetSkeletalMeshComponent(TEXT("third_mesh"), Suit);
	// FName ignores case, so this moves the existing "owner_mesh" from Body to Suit and adds no
	// fourth binding.
	Effect->SetSkeletalMeshComponent(TEXT("Owner_Mesh"), Suit);
	// The two components serve here as objects that can be told apart; the second call has to
	// replace the first under the other casing.
	Effect->SetStaticMeshParameter(TEXT("shape"), Body);
	Effect->SetStaticMeshParameter(TEXT("SHAPE"), Suit);

	for (int32 Index = 0; Index < NumInputs; ++Index)
	{
		// A third casing, used by neither round, so the lookup cannot succeed by matching the text
		// exactly.
		const FKZWParticleArgValue* Value = Effect->FindParameter(*FString::Printf(TEXT("Input_%d"), Index));
		ASSERT_NE(Value, nullptr) << Index;
		EXPECT_EQ(Value->Type, EKZWParticleArgType::Int);
		EXPECT_EQ(Value->Int, 100 + Index) << "the latest value, under either casing";
	}
	EXPECT_EQ(Effect->FindParameter(TEXT("input_40")), nullptr);
	EXPECT_EQ(Effect->FindSkeletalMeshComponent(TEXT("owner_mesh")), Suit);
	EXPECT_EQ(Effect->FindSkeletalMeshComponent(TEXT("second_mesh")), Body);
	EXPECT_EQ(Effect->FindObjectParameter(TEXT("shape")), Suit);
	// Body lost "owner_mesh" but is still bound as "second_mesh", so it counts as used.
	EXPECT_TRUE(Effect->UsesSkeletalMesh(Body));
	// 80 integer calls, four mesh bindings and two object parameters make 86: replaced values stay
	// in the recording.
	EXPECT_EQ(Effect->GetCalls().Num(), 2 * NumInputs + 6);

	// A refresh binds the mesh afresh under each of its names, in the order they were first given.
	Effect->ClearRecording();
	// Clearing the recording left the bindings alone, so Suit is still found under two names.
	// "owner_mesh" comes first although "third_mesh" received Suit earlier, because rebinding a
	// name keeps its place.
	Effect->RefreshSkeletalMeshComponent(Suit);
	ASSERT_EQ(Effect->GetCalls().Num(), 2);
	EXPECT_EQ(Effect->GetCalls()[0].Name, FName(TEXT("owner_mesh")));
	EXPECT_EQ(Effect->GetCalls()[1].Name, FName(TEXT("third_mesh")));
}

TEST_F(FParticleComponentTest, BlueprintLibrarySpawnsOneshotsAndComponents)
{
	APresentationTestActor* Host = SpawnActor();
	USkeletalMeshComponent* Mesh = AddComponent<USkeletalMeshComponent>(Host);
	// Host supplies the world, whose stream records the oneshot. Arguments set through the
	// returned handle end up on that record.
	const FKZWParticleOneshot Oneshot = UKZWParticleBlueprintLibrary::SpawnOneshotAtLocation(Host, TEXT("Explosion"), FVector(5.f, 0.f, 0.f));
	Oneshot.SetFloatParameter(TEXT("radius"), 200.f);
	Oneshot.SetIntParameter(TEXT("random_seed"), 42);
	// Without a context object there is no world to spawn in; the handle is invalid and the count
	// below stays at one.
	EXPECT_FALSE(UKZWParticleBlueprintLibrary::SpawnOneshotAtLocation(nullptr, TEXT("Explosion"), FVector::ZeroVector).IsValid());

	const TArray<FKZWRecordedOneshot> Oneshots = FKZWParticleEventStream::GetGlobal(World)->GetOneshots();
	ASSERT_EQ(Oneshots.Num(), 1);
	EXPECT_EQ(Oneshots[0].Location, FVector(5.f, 0.f, 0.f));
	EXPECT_EQ(Oneshots[0].FindArg(TEXT("radius"))->GetFloat(), 200.f);
	EXPECT_EQ(Oneshots[0].FindArg(TEXT("random_seed"))->Int, 42);

	// The new component belongs to the actor that owns the mesh, and it is already active when it
	// is returned.
	UKZWParticleComponent* Attached = UKZWParticleBlueprintLibrary::SpawnKZWParticlesAttached(TEXT("Beam"), Mesh, NAME_None, FVector(0.f, 0.f, 10.f), FRotator::ZeroRotator);
	ASSERT_NE(Attached, nullptr);
	EXPECT_EQ(Attached->GetOwner(), Host);
	EXPECT_EQ(Attached->GetAttachParent(), Mesh);
	EXPECT_TRUE(Attached->IsActive());
	// An effect without a name creates no component at all, so callers have to check for null.
	EXPECT_EQ(UKZWParticleBlueprintLibrary::SpawnKZWParticlesAttached(NAME_None, Mesh, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator), nullptr);

	const FTransform At(FRotator::ZeroRotator, FVector(100.f, 0.f, 0.f));
	UKZWParticleComponent* Placed = UKZWParticleBlueprintLibrary::SpawnKZWParticlesAtTransform(Host, TEXT("Enemies.Spawn"), At);
	ASSERT_NE(Placed, nullptr);
	EXPECT_EQ(Placed->GetComponentLocation(), FVector(100.f, 0.f, 0.f));
	EXPECT_EQ(Placed->GetEffectName(), FName(TEXT("Enemies.Spawn")));

	// A global value goes to the stream of Host's world and not to a single effect.
	UKZWParticleBlueprintLibrary::SetKZWParticleGlobalInt(Host, TEXT("First_Person_Mode"), 1);
	EXPECT_EQ(FKZWParticleEventStream::GetGlobal(World)->FindGlobalVar(TEXT("First_Person_Mode"))->Int, 1);
}

TEST_F(FParticleManagerTest, TheEffectsNotificationsReachListenersOnTheGameThreadOnly)
{
	UKZWParticleComponent* Sparks = AddComponent<UKZWParticleComponent>(SpawnActor());
	// The listener needs a strong reference: the collection further down would otherwise take it,
	// as the delegates it is bound to do not keep it alive.
	TStrongObjectPtr<UParticleNotifyListener> Listener(NewObject<UParticleNotifyListener>());
	Listener->Listen(Sparks);
	FKZWParticleEventArgs Landed;
	Landed.EventName = TEXT("Landed");
	Landed.ParticleId = 42;
	Landed.Position = FVector(1.f, 2.f, 3.f);
	Landed.Payload[5] = 0.5f;

	// On the game thread listeners are called inside the Raise call itself, so Heard is complete
	// without a pump and in the order raised.
	Sparks->RaiseEffectInitialized();
	Sparks->RaiseParticleEvent(Landed);
	Sparks->RaiseEffectFinished();
	EXPECT_EQ(Listener->Heard, TArray<FString>({TEXT("initialized"), TEXT("Landed"), TEXT("finished")}));
	EXPECT_EQ(Listener->LastArgs.ParticleId, 42);
	EXPECT_EQ(Listener->LastArgs.Position, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Listener->LastArgs.Payload[5], 0.5f);

	// From another thread: raised once the game thread runs its tasks, and not at all for a
	// component gone by then.
	UKZWParticleComponent* Doomed = AddComponent<UKZWParticleComponent>(SpawnActor());
	// The listener is bound to Doomed as well, so a "finished" that got through would be heard and
	// fail the last check.
	Listener->Listen(Doomed);
	Listener->Heard.Reset();
	// Landed is captured by value, so the thread reads its own copy of the arguments.
	std::thread Worker([Sparks, Doomed, Landed] {
		Sparks->RaiseParticleEvent(Landed);
		Doomed->RaiseEffectFinished();
	});
	// Joining first ensures that both notifications have been raised before anything is checked;
	// an empty Heard then means they are waiting, not late.
	Worker.join();
	EXPECT_TRUE(Listener->Heard.IsEmpty());
	// Doomed has to be gone before the pump, since its notification is already waiting at this
	// point.
	Doomed->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	// Runs what the worker left behind: the event from Sparks arrives, and the one for the
	// collected component is dropped.
	FGameThreadTasks::Pump();
	EXPECT_EQ(Listener->Heard, TArray<FString>({TEXT("Landed")}));
}
