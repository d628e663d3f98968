#include "Serialization/JsonEventReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <exception>
#include <string>

/*
 * This file is compiled on its own, at -O3 and without the module's precompiled header (see the
 * module's CMakeLists.txt): the compiler then keeps the lexer's per-character reads and token
 * appends inside its loops, which lexes a large file in two thirds of the instructions. Its inlining
 * budget is shared by everything in the file, so it holds the library's parser and nothing else:
 * what a reader does with each event is behind the handler's virtual calls.
 */
namespace
{
	using FJson = nlohmann::json;

	// The library's events, passed on to the handler once the nesting is known to be in bounds.
	class FForwarder
	{
	public:
		FForwarder(FJsonEventReader::IHandler& InHandler, int32 InMaxDepth)
			: Handler(InHandler)
			, MaxDepth(InMaxDepth)
		{
		}

		bool null() { return Handler.OnNull(); }
		bool boolean(bool Value) { return Handler.OnBoolean(Value); }
		bool number_integer(FJson::number_integer_t Value) { return Handler.OnInteger(static_cast<int64>(Value)); }
		bool number_unsigned(FJson::number_unsigned_t Value) { return Handler.OnUnsigned(static_cast<uint64>(Value)); }
		bool number_float(FJson::number_float_t Value, const FJson::string_t&) { return Handler.OnFloat(static_cast<double>(Value)); }
		bool string(FJson::string_t& Value) { return Handler.OnString(Value); }
		// Only binary formats have these; JSON text never does.
		bool binary(FJson::binary_t&) { return Fail("Binary values are not JSON"); }
		bool start_object(std::size_t) { return Open() && Handler.OnBeginObject(); }
		bool end_object() { --Depth; return Handler.OnEndObject(); }
		bool start_array(std::size_t) { return Open() && Handler.OnBeginArray(); }
		bool end_array() { --Depth; return Handler.OnEndArray(); }
		bool key(FJson::string_t& Key) { return Handler.OnKey(Key); }
		bool parse_error(std::size_t Position, const std::string&, const nlohmann::detail::exception& Exception)
		{
			if (!bFailed)
			{
				bFailed = true;
				Handler.OnFailure(static_cast<int64>(Position), Exception.what());
			}
			return false;
		}

		// For what the library throws (out of memory): the handler hears of it once, as of a limit.
		bool Fail(const char* Why)
		{
			if (!bFailed)
			{
				bFailed = true;
				Handler.OnFailure(-1, Why);
			}
			return false;
		}

	private:
		// The library keeps a flag per open container, so the bound also bounds its own memory.
		bool Open()
		{
			if (Depth >= MaxDepth)
			{
				return Fail("JSON nested too deeply");
			}
			++Depth;
			return true;
		}

		FJsonEventReader::IHandler& Handler;
		int32 MaxDepth;
		int32 Depth = 0;
		bool bFailed = false;
	};
}

bool FJsonEventReader::Read(const FString& Text, IHandler& Handler, const FLimits& Limits)
{
	FForwarder Forwarder(Handler, Limits.MaxDepth);
	if (Text.Len() > Limits.MaxLength)
	{
		return Forwarder.Fail("JSON text too long");
	}
	const TCHAR* Begin = *Text;
	try
	{
		return FJson::sax_parse(Begin, Begin + Text.Len(), &Forwarder, FJson::input_format_t::json, true, false);
	}
	catch (const std::exception& Exception)
	{
		return Forwarder.Fail(Exception.what());
	}
}
