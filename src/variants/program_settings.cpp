// Being written.
namespace kvorn {}
