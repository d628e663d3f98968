#include "Containers/UnrealString.h"
#include "Serialization/JsonEventReader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

/*
 * Feeds arbitrary bytes to the JSON layer's event reader. The first byte sets the limits and when
 * the handler stops; the rest is the text. Every stream of events must be well formed (keys only
 * in objects, before each member's value; containers closed in order; one root value; nothing
 * after a stop or a failure, which is told once with a place inside the text) and stay within the
 * limits. A text read whole is written back from its events, and that text must read to the same
 * events: strings, escapes and numbers come through as they were.
 */
namespace
{
	[[noreturn]] void Fault() { __builtin_trap(); }

	class FCheckingHandler final : public FJsonEventReader::IHandler
	{
	public:
		FCheckingHandler(int32 InMaxDepth, int64 InStopAfter)
			: MaxDepth(InMaxDepth)
			, StopAfter(InStopAfter)
		{
		}

		bool OnNull() override { return Scalar("null"); }
		bool OnBoolean(bool bValue) override { return Scalar(bValue ? "true" : "false"); }
		bool OnInteger(int64 Value) override { return Scalar(std::to_string(Value)); }
		bool OnUnsigned(uint64 Value) override { return Scalar(std::to_string(Value)); }
		bool OnFloat(double Value) override
		{
			if (!std::isfinite(Value))
			{
				bFinite = false;
				return Scalar("inf");
			}
			char Text[40];
			std::snprintf(Text, sizeof(Text), "%.17g", Value);
			std::string Number(Text);
			// Written back as a number with a fraction, so it reads again as one.
			if (Number.find_first_of(".e") == std::string::npos)
			{
				Number += ".0";
			}
			return Scalar(Number);
		}
		bool OnString(std::string& Text) override { return Scalar(Quoted(Text)); }
		bool OnKey(std::string& Key) override
		{
			Event();
			if (Open.empty() || !Open.back() || bKeyed)
			{
				Fault();
			}
			bKeyed = true;
			Separate();
			Written += Quoted(Key) + ":";
			return Go();
		}
		bool OnBeginObject() override { return Begin(true); }
		bool OnBeginArray() override { return Begin(false); }
		bool OnEndObject() override { return End(true); }
		bool OnEndArray() override { return End(false); }
		void OnFailure(int64 Position, const char* Why) override
		{
			if (bFailed || bStopped || Why == nullptr || Position < -1 || Position > TextLength + 1)
			{
				Fault();
			}
			bFailed = true;
		}

		int32 MaxDepth;
		int64 StopAfter;
		int64 TextLength = 0;
		int64 Events = 0;
		bool bFailed = false;
		bool bStopped = false;
		bool bRootDone = false;
		bool bFinite = true;
		int32 DeepestSeen = 0;
		std::vector<bool> Open;
		std::string Written;

	private:
		static std::string Quoted(const std::string& Text)
		{
			std::string Out = "\"";
			for (const char Char : Text)
			{
				const unsigned char Byte = static_cast<unsigned char>(Char);
				if (Char == '"' || Char == '\\')
				{
					Out += '\\';
					Out += Char;
				}
				else if (Byte < 0x20)
				{
					char Escape[8];
					std::snprintf(Escape, sizeof(Escape), "\\u%04x", Byte);
					Out += Escape;
				}
				else
				{
					Out += Char;
				}
			}
			return Out + "\"";
		}

		void Event()
		{
			if (bFailed || bStopped || bRootDone)
			{
				Fault();
			}
			++Events;
		}

		bool Go()
		{
			if (Events >= StopAfter)
			{
				bStopped = true;
				return false;
			}
			return true;
		}

		// A value takes a member's place (after its key) or an element's.
		void Place()
		{
			if (!Open.empty() && Open.back())
			{
				if (!bKeyed)
				{
					Fault();
				}
				bKeyed = false;
				return;
			}
			Separate();
		}

		void Separate()
		{
			if (!Open.empty() && !bFirst)
			{
				Written += ",";
			}
			bFirst = false;
		}

		bool Scalar(const std::string& Text)
		{
			Event();
			Place();
			Written += Text;
			bRootDone = Open.empty();
			return Go();
		}

		bool Begin(bool bObject)
		{
			Event();
			Place();
			Open.push_back(bObject);
			bFirst = true;
			if (static_cast<int32>(Open.size()) > MaxDepth)
			{
				Fault();
			}
			DeepestSeen = std::max(DeepestSeen, static_cast<int32>(Open.size()));
			Written += bObject ? "{" : "[";
			return Go();
		}

		bool End(bool bObject)
		{
			Event();
			if (Open.empty() || Open.back() != bObject || bKeyed)
			{
				Fault();
			}
			Open.pop_back();
			bFirst = false;
			Written += bObject ? "}" : "]";
			bRootDone = Open.empty();
			return Go();
		}

		bool bKeyed = false;
		bool bFirst = true;
	};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size == 0 || Size > 65536)
	{
		return 0;
	}
	// Depths 1 to 8, else the usual bound; every eighth input stops early; every sixteenth is
	// refused for its length.
	const uint8_t Control = Data[0];
	FJsonEventReader::FLimits Limits;
	Limits.MaxDepth = (Control & 0x08) != 0 ? (Control & 0x07) + 1 : Limits.MaxDepth;
	const bool bStopEarly = (Control & 0x70) == 0x70;
	const int64 StopAfter = bStopEarly ? static_cast<int64>(Size % 64) : INT64_MAX;
	const FString Text(std::string(reinterpret_cast<const char*>(Data) + 1, Size - 1));
	if ((Control & 0xF0) == 0x80)
	{
		Limits.MaxLength = Text.Len() / 2;
	}

	FCheckingHandler Handler(Limits.MaxDepth, StopAfter);
	Handler.TextLength = Text.Len();
	const bool bRead = FJsonEventReader::Read(Text, Handler, Limits);
	// Read exactly when nothing failed or stopped, and then the root value is whole.
	if (bRead != (!Handler.bFailed && !Handler.bStopped) || (bRead && (!Handler.bRootDone || !Handler.Open.empty())))
	{
		Fault();
	}
	if (Text.Len() > Limits.MaxLength && (bRead || Handler.Events != 0))
	{
		Fault();
	}
	if (!bRead || !Handler.bFinite)
	{
		return 0;
	}

	// The text written from the events reads to the same events, written the same way.
	FCheckingHandler Again(Limits.MaxDepth, INT64_MAX);
	const FString Written(Handler.Written);
	Limits.MaxLength = MAX_int32;
	Again.TextLength = Written.Len();
	if (!FJsonEventReader::Read(Written, Again, Limits) || Again.Written != Handler.Written || Again.Events != Handler.Events)
	{
		Fault();
	}
	return 0;
}
