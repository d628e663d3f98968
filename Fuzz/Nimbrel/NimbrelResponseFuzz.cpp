// Feeds arbitrary service answers (status and body) to the response parser of the online-services
// client, for every kind of result record the services return.

#include <cstddef>
#include <cstdint>
#include <string>

#include "NimbrelAccumulatorTypes.h"
#include "NimbrelAuthTypes.h"
#include "NimbrelCapsuleTypes.h"
#include "NimbrelConfigTypes.h"
#include "NimbrelError.h"
#include "NimbrelLeaderboardTypes.h"
#include "NimbrelMailboxTypes.h"
#include "NimbrelObjectTypes.h"
#include "NimbrelRequest.h"

namespace
{
template <typename RecordType>
void Parse(int32 Status, const FString& Body)
{
	RecordType Record;
	FNimbrelError Error;
	const bool bSuccess = Nimbrel::FNimbrelRequest::ParseResponse(Status, Body, RecordType::StaticStruct(), &Record, Error);
	// A failure always carries a code; a success never does.
	if (bSuccess == (Error.Code != 0))
	{
		__builtin_trap();
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 2)
	{
		return 0;
	}
	// Mostly successes, sometimes errors, so both paths are explored.
	const int32 Status = (Data[0] & 1) ? 200 + (Data[1] % 8) : 100 + (Data[1] * 2) % 500;
	const FString Body(std::string(reinterpret_cast<const char*>(Data + 2), Size - 2));
	Parse<FAuth_OnAuthorizeCompletePrivateCallbackInfo>(Status, Body);
	Parse<FAuth_OnGetAccountsCompleteCallbackInfo>(Status, Body);
	Parse<FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo>(Status, Body);
	Parse<FConfig_OnGetConfigCompleteCallbackInfo>(Status, Body);
	Parse<FConfig_OnGetKLNLinkConfigDataCallbackInfo>(Status, Body);
	Parse<FObject_OnRandomObjectCompleteCallbackInfo>(Status, Body);
	Parse<FLeaderboard_OnListEntriesCompleteCallbackInfo>(Status, Body);
	Parse<FAccumulator_OnBatchGetAccumulatorsCompleteCallbackInfo>(Status, Body);
	Parse<FMailbox_OnListMessagesCompleteCallbackInfo>(Status, Body);
	Parse<FCapsule_OnBatchGetCapsulesCompleteCallbackInfo>(Status, Body);
	Parse<FCapsule_Capsule>(Status, Body);
	return 0;
}
