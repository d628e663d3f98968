#pragma once

/*
 * The hostile-client table: for every server call a co-op client can send, a row that makes the
 * call with a hostile argument from the client's connection and checks that the host state
 * which must not change did not, that the client stays joined and that the refusal is logged at
 * most once a second.
 *
 * A file of rows declares at file scope which calls it covers:
 *
 *   HOSTILE_CLIENT_ROW(APlayerWeapon, ServerStartReloading);
 *
 *   TEST_F(FHostileClientTest, AReloadOfTheHostsRifleIsRefused)
 *   {
 *       ExpectRefused({TEXT("a reload of the host's rifle"), TEXT("LogNet"), "the actor is not its own",
 *           [&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(HostRifle, TEXT("ServerStartReloading"), ...)); },
 *           [&] { return ...the host rifle's magazine as text...; }});
 *   }
 *
 * The enumeration test (HostileClientEnumerationTests.cpp) fails for every reflected server call
 * with no row; calls whose rows are still being written sit in HostileClientPendingRows.cpp,
 * and one that is there and has a row fails too. A call may have rows in several files.
 */

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"
#include "Damage/DamageCoopTest.h"

class ADamageTestClipRifle;
class UClass;

namespace HostileClient
{
	struct FRow
	{
		UClass* (*StaticClass)() = nullptr;
		const TCHAR* Function = nullptr;
		const char* File = nullptr;
		bool bPending = false;
	};

	// Every row and pending entry of the process, in registration order.
	const TArray<FRow>& GetRows();

	struct FRowRegistrar
	{
		FRowRegistrar(UClass* (*StaticClass)(), const TCHAR* Function, const char* File, bool bPending);
	};
}

#define HOSTILE_CLIENT_REGISTER_JOIN2(A, B) A##B
#define HOSTILE_CLIENT_REGISTER_JOIN(A, B) HOSTILE_CLIENT_REGISTER_JOIN2(A, B)
#define HOSTILE_CLIENT_REGISTER(Class, Function, bPending)                                                                   \
	static const HostileClient::FRowRegistrar HOSTILE_CLIENT_REGISTER_JOIN(HostileClientRow_, __COUNTER__)(&Class::StaticClass, \
		TEXT(#Function), __FILE__, bPending)
// This file's tests are rows for Class's server call Function.
#define HOSTILE_CLIENT_ROW(Class, Function) HOSTILE_CLIENT_REGISTER(Class, Function, false)
// Class's server call Function has no row yet (HostileClientPendingRows.cpp only).
#define HOSTILE_CLIENT_PENDING(Class, Function) HOSTILE_CLIENT_REGISTER(Class, Function, true)

// One hostile call and what it must leave alone.
struct FHostileCall
{
	// What the client does, for failure messages.
	const TCHAR* Name = nullptr;
	// The log category and a text of the host's refusal line.
	const TCHAR* Category = nullptr;
	const char* Warning = nullptr;
	// Sends the call once from the client.
	TFunction<void()> Send;
	// The host state the call must not change, as text.
	TFunction<FString()> HostState;
};

// The damage tests' co-op pair (host and client player characters, a predicted enemy) with a
// 30-round rifle for each player, spawned on the host.
class FHostileClientTest : public FDamageCoopTest
{
protected:
	// The game's gameplay tags from the checkout's configuration, as the host has them: without
	// them each character's tag checks logged an error every frame, some 15,000 lines a case.
	static void SetUpTestSuite();
	static void TearDownTestSuite();
	virtual void SetUp() override;

	// Floods the host with Call, 180 a second for 1.2 s, and expects the host state unchanged,
	// the refusal logged twice (once a second, not once a packet) and the client still joined.
	// The flood runs at 30 Hz, six calls a frame: the limiter counts world time, so the same
	// calls a second in half the frames give the same lines; 1.2 s is past the second warning
	// and short of a third. Then the pair settles at 60 Hz before the checks.
	void ExpectRefused(const FHostileCall& Call);
	// Cases refused with the same line, each on a quiet limiter: one call lets the last case's
	// held-back count out, and the case starts a second and more after that line.
	void ExpectEachRefused(TArrayView<const FHostileCall> Cases);
	// Lets Seconds of world time pass in frames of QuietFrameSeconds: the refusals' limiters
	// count world time, and between two cases' floods only one call is sent, so a limiter's
	// second needs no 60 Hz frames. At 4 Hz a tether's state machine, set off by a case, ended
	// elsewhere than at 60 Hz; 10 Hz keeps the character movement at two steps a frame.
	void WaitOutLimiters(float Seconds);

	static constexpr float QuietFrameSeconds = 0.1f;
	static constexpr float FloodFrameSeconds = 1.f / 30.f;
	static constexpr int32 FloodFrames = 36;
	static constexpr int32 CallsPerFloodFrame = 6;

	ADamageTestClipRifle* Rifle = nullptr;
	ADamageTestClipRifle* HostRifle = nullptr;
};
