#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "NimbrelCapsuleTypes.h"
#include "NimbrelError.h"
#include "NimbrelRequest.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

/*
 * The capsule stores as the online services might answer them, read onto the capsules asked for:
 * never a crash, never more capsules than were asked for, and every number finite and in range
 * (contents and rate within 0..capacity, capacity and time not negative).
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static const bool bReady = [] {
		ProcessNewlyLoadedUObjects();
		return true;
	}();
	if (!bReady || Size > 256 * 1024)
	{
		return 0;
	}
	const FString Body(std::string(reinterpret_cast<const char*>(Data), Size));
	FCapsule_OnBatchGetCapsulesCompleteCallbackInfo Reply;
	FNimbrelError Error;
	if (!Nimbrel::FNimbrelRequest::ParseResponse(200, Body, FCapsule_OnBatchGetCapsulesCompleteCallbackInfo::StaticStruct(), &Reply, Error))
	{
		return 0;
	}
	TArray<FSocialCapsuleState::FCapsule> Capsules = USocialConfig::GetCapsuleArchetypes();
	const int32 Asked = Capsules.Num();
	UCorvainSocialManager::ApplyCapsuleStores(Reply, Capsules);
	if (Capsules.Num() != Asked)
	{
		__builtin_trap();
	}
	for (const FSocialCapsuleState::FCapsule& Capsule : Capsules)
	{
		const bool bFinite = std::isfinite(Capsule.Value) && std::isfinite(Capsule.MaxValue) && std::isfinite(Capsule.RechargeRate) && std::isfinite(Capsule.Timestamp);
		if (!bFinite || Capsule.MaxValue < 0.0f || Capsule.Value < 0.0f || Capsule.Value > Capsule.MaxValue || Capsule.RechargeRate < 0.0f
			|| Capsule.RechargeRate > Capsule.MaxValue || Capsule.Timestamp < 0.0)
		{
			__builtin_trap();
		}
	}
	return 0;
}
