#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pool/ZRNPoolInterface.h"
#include "ZRNDeveloperGUIInterface.h"
#include "ZRNActor.generated.h"

// The in-house actor base: an actor the world's pool can take back and hand out again, and
// that can have a developer window of its own (EnableDeveloperGUI in its constructor): the debug
// menu draws it while the actor plays and is not waiting in the pool.
UCLASS()
class ZRNGAME_API AZRNActor : public AActor, public IZRNPoolInterface, public IZRNDeveloperGUIInterface
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Shown, with collision and ticking, as a new actor would be; then each of its components
	// that takes pool calls restores itself.
	virtual void PoolBeginPlay() override;
	// Those components first, then hidden, without collision and ticking, until it is handed
	// out again.
	virtual void PoolEndPlay() override;

	// Back to the world's pool; destroyed when the world has none.
	void DestroyPooled();
	// Whether the actor waits in the pool.
	bool IsInPool() const { return bInPool; }
	bool IsDeveloperGUIEnabled() const { return bDeveloperGUIEnabled; }

protected:
	void EnableDeveloperGUI() { bDeveloperGUIEnabled = true; }

private:
	void ForEachPooledComponent(TFunctionRef<void(IZRNPoolInterface&)> Visit);

	void ShowDeveloperGUI(bool bShow);

	friend class UZRNPoolManager;
	bool bInPool = false;
	bool bDeveloperGUIEnabled = false;
};
