/*
 * Switches an actor between playing and waiting in the pool, and keeps its developer window
 * registered only while it plays. BeginPlay and PoolBeginPlay register the window; EndPlay and
 * PoolEndPlay remove it before anything else is shut down.
 */
#include "ZRNActor.h"

#include "Components/ActorComponent.h"
#include "Pool/ZRNPoolManager.h"
#include "ZRNDebugMenu.h"

void AZRNActor::BeginPlay()
{
	Super::BeginPlay();
	ShowDeveloperGUI(true);
}

void AZRNActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	ShowDeveloperGUI(false);
	Super::EndPlay(EndPlayReason);
}

void AZRNActor::PoolBeginPlay()
{
	SetActorHiddenInGame(false);
	SetActorEnableCollision(true);
	SetActorTickEnabled(true);
	ForEachPooledComponent([](IZRNPoolInterface& Component) { Component.PoolBeginPlay(); });
	ShowDeveloperGUI(true);
}

void AZRNActor::PoolEndPlay()
{
	ShowDeveloperGUI(false);
	// Runs while the actor still has its collision and tick settings, so components shut down
	// before those change.
	ForEachPooledComponent([](IZRNPoolInterface& Component) { Component.PoolEndPlay(); });
	SetActorHiddenInGame(true);
	SetActorEnableCollision(false);
	SetActorTickEnabled(false);
}

// The flag must be set before play begins, as nothing registers the window when it is switched on
// later.
void AZRNActor::ShowDeveloperGUI(bool bShow)
{
	if (!bDeveloperGUIEnabled)
	{
		return;
	}
	if (bShow)
	{
		// The callback captures this, so it must be unregistered before the actor goes away.
		FZRNDebugMenu::Get().RegisterImguiDraw(this, [this]() { OnDrawDeveloperGUI(); });
	}
	else
	{
		FZRNDebugMenu::Get().UnregisterImgui(this);
	}
}

void AZRNActor::ForEachPooledComponent(TFunctionRef<void(IZRNPoolInterface&)> Visit)
{
	// A copy: a component's handler may add or remove components.
	for (UActorComponent* Component : TArray<UActorComponent*>(GetComponents()))
	{
		// The validity check passes over a component that an earlier handler in this loop
		// destroyed.
		if (IZRNPoolInterface* Pooled = Cast<IZRNPoolInterface>(Component); Pooled != nullptr && IsValid(Component))
		{
			Visit(*Pooled);
		}
	}
}

void AZRNActor::DestroyPooled()
{
	if (UZRNPoolManager* Pool = GetPoolManager(this))
	{
		Pool->DestroyActor(this);
		return;
	}
	Destroy();
}
