// The damage shape's frame: the update on a worker and its results.
#include "Game/Damage/DamageShapeComponent.h"

#include "Async/TaskGraphInterfaces.h"
#include "Components/SceneComponent.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageShapeUpdate.h"
#include "HAL/IConsoleManager.h"
#include "PhysicsEngine/BodySetup.h"

namespace
{
	TAutoConsoleVariable<bool> CVarAsyncDamageShapeUpdate(TEXT("Corvain.AsyncDamageShapeUpdate"), true, TEXT("By default, enable async DamageShapeUpdate."), ECVF_Default);
}

void UDamageShapeComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!HasValidData())
	{
		return;
	}
	FinishRunningPass();
	if (DeltaTime > 0.f)
	{
		StepSlices(DeltaTime);
	}
	const bool bAsync = CVarAsyncDamageShapeUpdate.GetValueOnGameThread();
	// Switched off after a launch, the finished task stays set until an asynchronous frame or
	// the end of play applies it.
	if (bAsync)
	{
		WaitForAsyncUpdate();
	}
	GatherTargets();
	if (bAsync)
	{
		LaunchAsyncUpdate();
		return;
	}
	UpdateMesh();
	ApplyUpdateResults();
}

void UDamageShapeComponent::FinishRunningPass() const
{
	if (UpdateTask.IsValid() && !UpdateTask->IsComplete())
	{
		FTaskGraphInterface::Get().WaitUntilTaskCompletes(UpdateTask, ENamedThreads::GameThread);
	}
}

void UDamageShapeComponent::LaunchAsyncUpdate()
{
	TWeakPtr<FDamageShapeUpdate, ESPMode::ThreadSafe> Pass = Update;
	UpdateTask = FFunctionGraphTask::CreateAndDispatchWhenReady(
		[Pass] {
			if (const TSharedPtr<FDamageShapeUpdate, ESPMode::ThreadSafe> Live = Pass.Pin())
			{
				Live->UpdateMesh();
				if (Live->bCapsuleCollisions)
				{
					Live->CollideTargets();
				}
			}
		},
		TStatId(), nullptr, ENamedThreads::AnyBackgroundThreadNormalTask);
}

void UDamageShapeComponent::WaitForAsyncUpdate()
{
	// Released first: what the results set off (damage, signals) may end this shape's play.
	const FGraphEventRef Task = MoveTemp(UpdateTask);
	UpdateTask.Reset();
	if (!Task.IsValid())
	{
		return;
	}
	if (!Task->IsComplete())
	{
		FTaskGraphInterface::Get().WaitUntilTaskCompletes(Task, ENamedThreads::GameThread);
	}
	ApplyUpdateResults();
}

void UDamageShapeComponent::ApplyUpdateResults()
{
	FinishRunningPass();
	FDamageShapeUpdate& Pass = *Update;
	UBodySetup* Body = GetBodySetup();
	TArray<FKBoxElem>& BodyBoxes = Body->AggGeom.BoxElems;
	if (Pass.bMeshWritten)
	{
		Pass.bMeshWritten = false;
		if (FProcMeshSection* Section = GetProcMeshSection(0))
		{
			Section->SectionLocalBox = Pass.Bounds;
			if (Pass.bVerticesWritten && Section->ProcVertexBuffer.Num() == Pass.Vertices.Num())
			{
				Swap(Section->ProcVertexBuffer, Pass.Vertices);
			}
		}
		// A slice blocked since the pass took the boxes dropped one: those wait for the next pass.
		if (BodyBoxes.Num() > 0 && BodyBoxes.Num() == Pass.Boxes.Num())
		{
			Swap(BodyBoxes, Pass.Boxes);
		}
		MarkRenderStateDirty();
	}
	if (BodyBoxes.Num() > 0)
	{
		UpdateCollision();
	}
	if (FScopedMovementUpdate* Scope = IsDeferringMovementUpdates() ? GetCurrentScopedMovement() : nullptr)
	{
		Scope->ForceOverlapUpdate();
	}
	else
	{
		UpdateOverlaps();
	}
	if (CVarAsyncDamageShapeUpdate.GetValueOnGameThread())
	{
		// A type gone meanwhile: the pass's hits are dropped.
		if (HasValidData())
		{
			DeliverResults(0, 0, 0, 0);
		}
		Pass.ResetPending();
	}
	else if (IsValid(Data) && !Data->bEnablePhysicsCollisions)
	{
		CollideTargets();
	}
}
