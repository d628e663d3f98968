#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pool/ZRNPoolInterface.h"
#include "ZRNActor.generated.h"

// The in-house actor base: an actor the world's pool can take back and hand out again.
UCLASS()
class ZRNGAME_API AZRNActor : public AActor, public IZRNPoolInterface
{
	GENERATED_BODY()

public:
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

private:
	void ForEachPooledComponent(TFunctionRef<void(IZRNPoolInterface&)> Visit);

	friend class UZRNPoolManager;
	bool bInPool = false;
};
